// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/zapispliku.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <sys/statvfs.h>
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

// Whether the file system `sciezka` would be written on is mounted read-only: the target's own
// when it exists (a link leads to its target's), else its folder's.
bool SystemTylkoDoOdczytu(const QString& sciezka)
{
    const QFileInfo info(sciezka);
    const QString miejsce = info.exists() ? info.canonicalFilePath() : info.absolutePath();
    struct statvfs s{};
    return ::statvfs(QFile::encodeName(miejsce).constData(), &s) == 0 && (s.f_flag & ST_RDONLY);
}

WynikZapisu Odmowa(const QString& sciezka, PowodZapisu powod, const QString& blad)
{
    WynikZapisu wynik;
    wynik.powod = powod;
    wynik.bladSystemu = blad;
    if (SystemTylkoDoOdczytu(sciezka)) {
        wynik.powod = PowodZapisu::TylkoDoOdczytu;
        wynik.bladSystemu = QString::fromLocal8Bit(std::strerror(EROFS));
    }
    return wynik;
}

}  // namespace

WynikZapisu ZapiszPlik(const QString& sciezka, const PiszPlik& pisz, const std::atomic<bool>* anuluj)
{
    WynikZapisu wynik;
    QSaveFile plik(sciezka);
    // Never write in place: a target that cannot be replaced atomically is refused rather than
    // half overwritten.
    plik.setDirectWriteFallback(false);
    if (!plik.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Odmowa(sciezka, PowodZapisu::BladSystemu, plik.errorString());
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
        if (urzadzenie.zawiodl())
            wynik = Odmowa(sciezka, urzadzenie.powod(), urzadzenie.blad());
        else if (kodSynchronizacji != 0)
            wynik = Odmowa(sciezka, PowodZapisu::BladSystemu, QString::fromLocal8Bit(std::strerror(kodSynchronizacji)));
        else
            wynik.anulowano = true;
        plik.cancelWriting();
        return wynik;  // the destructor removes the temporary file
    }
    // The file as it will stand: nothing writes to it any more, and renaming keeps it the same file.
    const std::optional<StanPliku> napisany = StanOtwartegoPliku(plik.handle());
    if (!plik.commit())
        return Odmowa(sciezka, PowodZapisu::BladSystemu, plik.errorString());
    wynik.zapisano = true;
    // After the rename (which may move its status time), unless another program has already put
    // a file of its own there: then the one written stays on record, and the next check sees the change.
    const std::optional<StanPliku> poZapisie = StanPlikuWSciezce(sciezka);
    if (poZapisie && napisany && poZapisie->urzadzenie == napisany->urzadzenie && poZapisie->wezel == napisany->wezel)
        wynik.stan = *poZapisie;
    else if (napisany)
        wynik.stan = *napisany;
    return wynik;
}

WynikZapisu ZapiszBajty(const QString& sciezka, const QByteArray& bajty)
{
    return ZapiszPlik(sciezka, [&](QIODevice& d) { return d.write(bajty) == bajty.size(); });
}
