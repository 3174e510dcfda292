#include "files/dokumentpliki.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

WynikZapisu ZapiszPlikDokumentu(c64kvfile& dokument, const QString& sciezka)
{
    WynikZapisu wynik;
    const QString poprzedniaData = dokument.data;
    QSaveFile plik(sciezka);
    // Never write in place: a file that cannot be replaced atomically is refused rather than
    // half overwritten.
    plik.setDirectWriteFallback(false);
    if (!plik.open(QIODevice::WriteOnly)) {
        wynik.bladSystemu = plik.errorString();
        return wynik;
    }
    const QByteArray bajty = ZapiszDokument(dokument);
    if (plik.write(bajty) != bajty.size() || !plik.flush()) {
        wynik.bladSystemu = plik.errorString();
        plik.cancelWriting();
        dokument.data = poprzedniaData;
        return wynik;
    }
    if (!plik.commit()) {
        wynik.bladSystemu = plik.errorString();
        dokument.data = poprzedniaData;
        return wynik;
    }
    wynik.zapisano = true;
    return wynik;
}

WynikOdczytu WczytajPlikDokumentu(const QString& sciezka)
{
    WynikOdczytu wynik;
    QFile plik(sciezka);
    if (QFileInfo(sciezka).isDir() || !plik.open(QIODevice::ReadOnly)) {
        wynik.bladSystemu = QFileInfo(sciezka).isDir() ? QStringLiteral("Is a directory") : plik.errorString();
        return wynik;
    }
    const QByteArray dane = plik.readAll();
    if (plik.error() != QFileDevice::NoError) {
        wynik.bladSystemu = plik.errorString();
        return wynik;
    }
    auto dokument = std::make_unique<c64kvfile>(1, 1);
    wynik.blad = WczytajDokument(
        *dokument, std::span(reinterpret_cast<const std::uint8_t*>(dane.constData()), std::size_t(dane.size())));
    if (wynik.blad == BladQlm::Brak)
        wynik.dokument = std::move(dokument);
    return wynik;
}

bool PlikTylkoDoOdczytu(const QString& sciezka)
{
    const QFileInfo info(sciezka);
    // The owner's write bit is the read-only attribute of this system; it counts even for users whose
    // rights would let them write anyway.
    return info.exists() && (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner));
}

QString FolderPliku(const QString& sciezka)
{
    const qsizetype ukosnik = sciezka.lastIndexOf(u'/');
    return ukosnik < 0 ? QString() : sciezka.left(ukosnik + 1);
}
