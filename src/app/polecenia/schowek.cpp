// SPDX-License-Identifier: GPL-3.0-or-later
// Copy, Cut and Paste: blocks of cells through the program's store (and the system clipboard,
// in the block format, so another window of the program can paste them), text through the
// system clipboard when a text field has the keyboard; the placement of a floating block.
#include "app/polecenia/kontekst.h"
#include "app/polecenia/narzedzia.h"
#include "app/polecenia/rejestr.h"
#include "editing/schowek.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>

namespace {

enum class Rodzaj { Kopiuj, Wytnij, Wklej };

QString FormatSchowka()
{
    return QString::fromLatin1(FORMAT_SCHOWKA);
}

// The text-field branch; true when the command ends here.
bool PoleTekstowe(KontekstPolecenia& k, Rodzaj rodzaj)
{
    QWidget* aktywna = QApplication::focusWidget();
    if (aktywna && aktywna->objectName() == QLatin1String("EditZawijanie"))
        return true;
    if (rodzaj == Rodzaj::Kopiuj && k.Sesja().stan.wklejanie) {
        k.Komunikat(QStringLiteral("trwa_ustawianie_obiektu"));
        return true;
    }
    auto* pole = qobject_cast<QLineEdit*>(aktywna);
    if (!pole || pole->objectName() == QLatin1String("Edit1"))
        return false;
    if (rodzaj == Rodzaj::Wklej) {
        const QMimeData* dane = QApplication::clipboard()->mimeData();
        if (dane && dane->hasText())
            pole->paste();
        else
            k.Komunikat(QStringLiteral("schowek_jest_pusty"));
        return true;
    }
    if (pole->selectedText().isEmpty()) {
        k.Komunikat(QStringLiteral("schowek_puste_zaznaczenie"));
        return true;
    }
    if (rodzaj == Rodzaj::Wytnij && !pole->isReadOnly())
        pole->cut();
    else
        pole->copy();
    return true;
}

void Pokaz(KontekstPolecenia& k, const WynikSchowka& w)
{
    for (const QString& klucz : w.komunikaty)
        k.Komunikat(klucz);
    if (w.fokusNaPulpit)
        k.FokusNaPulpit();
}

// The newest block also goes to the system clipboard.
void DoSchowkaSystemu(const kvschowek& schowek)
{
    if (!schowek.najnowsza())
        return;
    auto dane = std::make_unique<QMimeData>();
    dane->setData(FormatSchowka(), ZapiszBlok(*schowek.najnowsza()));
    QApplication::clipboard()->setMimeData(dane.release());
}

// A block another window of the program put on the system clipboard becomes the one to paste,
// unless it is the one the store already holds. Damaged data is left alone.
void ZSchowkaSystemu(kvschowek& schowek)
{
    const QMimeData* dane = QApplication::clipboard()->mimeData();
    if (!dane || !dane->hasFormat(FormatSchowka()))
        return;
    const QByteArray bajty = dane->data(FormatSchowka());
    std::optional<kvschowekpozycja> blok =
        CzytajBlok(std::span(reinterpret_cast<const std::uint8_t*>(bajty.constData()), std::size_t(bajty.size())));
    if (blok && (!schowek.najnowsza() || !(*schowek.najnowsza() == *blok)))
        schowek.dodajPozycje(std::move(*blok));
}

void MKopiuj(KontekstPolecenia& k, const QObject*)
{
    if (PoleTekstowe(k, Rodzaj::Kopiuj))
        return;
    SesjaEdycji& s = k.Sesja();
    const WynikSchowka w = Kopiuj(s.dokument(), s.stan, k.Schowek());
    if (!w.odmowa)
        DoSchowkaSystemu(k.Schowek());
    Pokaz(k, w);
}

void MWytnij(KontekstPolecenia& k, const QObject*)
{
    if (PoleTekstowe(k, Rodzaj::Wytnij))
        return;
    SesjaEdycji& s = k.Sesja();
    WynikSchowka w;
    s.ZmienKomorki("krok_wytnij", ObszarWyciecia(s.dokument(), s.stan),
                   [&] { w = Wytnij(s.dokument(), s.stan, k.Schowek()); });
    if (!w.odmowa)
        DoSchowkaSystemu(k.Schowek());
    if (w.zmiana)
        k.OdrysujKomorki(*w.zmiana);
    Pokaz(k, w);
    k.OdswiezStatus();
}

void MWklej(KontekstPolecenia& k, const QObject*)
{
    if (PoleTekstowe(k, Rodzaj::Wklej))
        return;
    SesjaEdycji& s = k.Sesja();
    if (OdmowaEdycji(s.dokument(), s.stan).isEmpty())
        ZSchowkaSystemu(k.Schowek());
    WynikWklejenia w = Wklej(s.dokument(), s.stan, k.Schowek());
    for (const QString& klucz : w.komunikaty)
        k.Komunikat(klucz);
    if (w.blok) {
        s.wklejany = std::move(w.blok);
        s.historia().ZamknijSerie();
        k.PokazTrybEdycji();
        k.OdrysujEkran();
        k.PrzewinDoKursora();
    }
    if (w.fokusNaPulpit || s.wklejany)
        k.FokusNaPulpit();
}

}  // namespace

void KlawiszWklejania(KontekstPolecenia& k, const Klawisz& klawisz)
{
    SesjaEdycji& s = k.Sesja();
    if (!s.wklejany) {
        s.stan.wklejanie = false;
        k.PokazTrybEdycji();
        return;
    }
    BlokPlywajacy& blok = *s.wklejany;
    // The commit is one step of the block's layer, which need not be the current one.
    std::unique_ptr<ZmianaKomorek> krok;
    if (klawisz.klawisz == Qt::Key_Return || klawisz.klawisz == Qt::Key_Enter)
        if (const std::optional<Prostokat> obszar = blok.ObszarZatwierdzenia(s.dokument())) {
            krok = std::make_unique<ZmianaKomorek>(s.dokument(), "krok_wklejenie", s.stan.aktualnaKlatka,
                                                   blok.warstwaWklejania);
            krok->Zacznij(*obszar);
        }
    const WynikUstawiania w = ObsluzKlawiszWklejania(s.dokument(), s.stan, blok, klawisz);
    if (krok && krok->Zakoncz())
        s.historia().Dodaj(std::move(krok));
    if (w.dalej != WynikUstawiania::Dalej::Odswiez) {
        s.stan.wklejanie = false;
        s.wklejany.reset();
        k.PokazTrybEdycji();
    }
    k.OdrysujEkran();
    k.PrzewinDoKursora();
}

void RejestrujSchowek(RejestrPolecen& r)
{
    r.Dodaj("MKopiuj", MKopiuj);
    r.Dodaj("MWytnij", MWytnij);
    r.Dodaj("MWklej", MWklej);
}
