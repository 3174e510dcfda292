// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/zapispliku.h"

#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// The device the callbacks write into. Qt's file devices count a write the system took only in
// part as done, in the buffer's flush as well as in a direct write, so a full disk would go
// unnoticed: this one gathers the bytes itself and hands them to the unbuffered file until every
// byte is taken or the system gives its reason.
class ZapisSprawdzany : public QIODevice {
public:
    explicit ZapisSprawdzany(QSaveFile& plik) : plik_(plik) { bufor_.reserve(ROZMIAR_BUFORA); }

    bool isSequential() const override { return false; }
    qint64 size() const override { return std::max(plik_.size(), plik_.pos() + bufor_.size()); }
    bool seek(qint64 pozycja) override
    {
        if (!oproznij() || !plik_.seek(pozycja)) {
            zawiedz();
            return false;
        }
        return QIODevice::seek(pozycja);
    }

    // Every byte written so far is in the file; false (and the reason kept) otherwise.
    bool oproznij()
    {
        if (!blad_.isEmpty())
            return false;
        qsizetype zapisane = 0;
        while (zapisane < bufor_.size()) {
            const qint64 r = plik_.write(bufor_.constData() + zapisane, bufor_.size() - zapisane);
            if (r <= 0) {
                zawiedz();
                return false;
            }
            zapisane += qsizetype(r);
        }
        bufor_.resize(0);
        return true;
    }
    bool zawiodl() const { return !blad_.isEmpty(); }
    QString blad() const { return blad_; }
    PowodZapisu powod() const { return powod_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* dane, qint64 n) override
    {
        if (!blad_.isEmpty())
            return -1;
        bufor_.append(dane, qsizetype(n));
        if (bufor_.size() >= ROZMIAR_BUFORA && !oproznij())
            return -1;
        return n;
    }

private:
    static constexpr qsizetype ROZMIAR_BUFORA = 1 << 16;

    void zawiedz()
    {
        if (!blad_.isEmpty())
            return;
        powod_ = plik_.error() != QFileDevice::NoError ? PowodZapisu::BladSystemu : PowodZapisu::Niepelny;
        blad_ = powod_ == PowodZapisu::BladSystemu ? plik_.errorString()
                                                   : QStringLiteral("the file was not written completely");
    }

    QSaveFile& plik_;
    QByteArray bufor_;
    QString blad_;
    PowodZapisu powod_ = PowodZapisu::Brak;
};

}  // namespace

WynikZapisu ZapiszPlik(const QString& sciezka, const PiszPlik& pisz, const std::atomic<bool>* anuluj)
{
    WynikZapisu wynik;
    QSaveFile plik(sciezka);
    // Never write in place: a target that cannot be replaced atomically is refused rather than
    // half overwritten.
    plik.setDirectWriteFallback(false);
    if (!plik.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        wynik.powod = PowodZapisu::BladSystemu;
        wynik.bladSystemu = plik.errorString();
        return wynik;
    }
    ZapisSprawdzany urzadzenie(plik);
    urzadzenie.open(QIODevice::WriteOnly);
    const bool napisane = pisz(urzadzenie);
    // The callback's last bytes, then the disk's own confirmation: a full disk or a failed device
    // may show only here. QSaveFile's commit would ignore a failed sync.
    const bool wszystko = napisane && !(anuluj && anuluj->load()) && urzadzenie.oproznij();
    int kodSynchronizacji = 0;
    if (wszystko && ::fsync(plik.handle()) != 0 && errno != EINVAL && errno != EROFS)
        kodSynchronizacji = errno;
    if (!wszystko || kodSynchronizacji != 0) {
        if (urzadzenie.zawiodl()) {
            wynik.powod = urzadzenie.powod();
            wynik.bladSystemu = urzadzenie.blad();
        } else if (kodSynchronizacji != 0) {
            wynik.powod = PowodZapisu::BladSystemu;
            wynik.bladSystemu = QString::fromLocal8Bit(std::strerror(kodSynchronizacji));
        } else {
            wynik.anulowano = true;
        }
        plik.cancelWriting();
        return wynik;  // the destructor removes the temporary file
    }
    if (!plik.commit()) {
        wynik.powod = PowodZapisu::BladSystemu;
        wynik.bladSystemu = plik.errorString();
        return wynik;
    }
    wynik.zapisano = true;
    return wynik;
}

WynikZapisu ZapiszBajty(const QString& sciezka, const QByteArray& bajty)
{
    return ZapiszPlik(sciezka, [&](QIODevice& d) { return d.write(bajty) == bajty.size(); });
}
