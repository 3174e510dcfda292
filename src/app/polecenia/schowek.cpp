// SPDX-License-Identifier: GPL-3.0-or-later
// Copy, Cut and Paste: blocks of cells through the program's store (and the system clipboard,
// in the block format, so another window of the program can paste them), text through the
// system clipboard when a text field has the keyboard; the placement of a floating block.
#include "app/polecenia/rejestr.h"
#include "app/uslugi/uchwytsesji.h"
#include "app/uslugi/uslugi.h"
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
bool PoleTekstowe(Uslugi& u, Rodzaj rodzaj)
{
    QWidget* aktywna = QApplication::focusWidget();
    if (aktywna && aktywna->objectName() == QLatin1String("EditZawijanie"))
        return true;
    if (rodzaj == Rodzaj::Kopiuj && u.sesja.sesja().stan().wklejanie()) {
        u.komunikaty.Komunikat(QStringLiteral("trwa_ustawianie_obiektu"));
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
            u.komunikaty.Komunikat(QStringLiteral("schowek_jest_pusty"));
        return true;
    }
    if (pole->selectedText().isEmpty()) {
        u.komunikaty.Komunikat(QStringLiteral("schowek_puste_zaznaczenie"));
        return true;
    }
    if (rodzaj == Rodzaj::Wytnij && !pole->isReadOnly())
        pole->cut();
    else
        pole->copy();
    return true;
}

// The messages; the keyboard goes back to the workspace unless the refusal was for the selection
// itself, or (`tylkoTryb`) unless the refusal was anything but a mode.
void Pokaz(Uslugi& u, const WynikSchowka& w, bool tylkoTryb)
{
    u.komunikaty.Pokaz(w.komunikaty);
    const bool fokus = tylkoTryb ? w.odmowa == RodzajOdmowy::Brak || w.odmowa == RodzajOdmowy::Tryb
                                 : w.odmowa != RodzajOdmowy::Inna;
    if (fokus)
        u.pulpit.Fokus();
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
// unless it is the one the store already holds. False when the data there is damaged: pasting
// the store's older block instead would look like the one copied.
bool ZSchowkaSystemu(kvschowek& schowek)
{
    const QMimeData* dane = QApplication::clipboard()->mimeData();
    if (!dane || !dane->hasFormat(FormatSchowka()))
        return true;
    const QByteArray bajty = dane->data(FormatSchowka());
    std::optional<kvschowekpozycja> blok =
        CzytajBlok(std::span(reinterpret_cast<const std::uint8_t*>(bajty.constData()), std::size_t(bajty.size())));
    if (!blok)
        return false;
    if (!schowek.najnowsza() || !(*schowek.najnowsza() == *blok))
        schowek.dodajPozycje(std::move(*blok));
    return true;
}

void MKopiuj(Uslugi& u)
{
    if (PoleTekstowe(u, Rodzaj::Kopiuj))
        return;
    const SesjaEdycji& s = u.sesja.sesja();
    const WynikSchowka w = Kopiuj(s.dokument(), s.stan(), u.sesja.schowek());
    if (w.odmowa == RodzajOdmowy::Brak)
        DoSchowkaSystemu(u.sesja.schowek());
    Pokaz(u, w, false);
}

void MWytnij(Uslugi& u)
{
    if (PoleTekstowe(u, Rodzaj::Wytnij))
        return;
    SesjaEdycji& s = u.sesja.sesja();
    WynikSchowka w;
    s.Edytuj("krok_wytnij", [&](PisarzKomorek& p) { w = Wytnij(p, s.stan(), u.sesja.schowek()); });
    if (w.odmowa == RodzajOdmowy::Brak)
        DoSchowkaSystemu(u.sesja.schowek());
    Pokaz(u, w, true);
}

void MWklej(Uslugi& u)
{
    if (PoleTekstowe(u, Rodzaj::Wklej))
        return;
    SesjaEdycji& s = u.sesja.sesja();
    if (OdmowaEdycji(s.dokument(), s.stan()).isEmpty() && !ZSchowkaSystemu(u.sesja.schowek())) {
        u.komunikaty.Komunikat(QStringLiteral("schowek_uszkodzony"));
        u.pulpit.Fokus();
        return;
    }
    WynikWklejenia w;
    s.ZmienStan([&](StanEdycji& st) { w = Wklej(s.dokument(), st, u.sesja.schowek()); });
    u.komunikaty.Pokaz(w.komunikaty);
    if (s.stan().wklejanie())
        s.ZamknijSerie();
    if (w.odmowa == RodzajOdmowy::Brak || w.odmowa == RodzajOdmowy::Tryb || w.odmowa == RodzajOdmowy::Inna)
        u.pulpit.Fokus();
}

}  // namespace

void RejestrujSchowek(RejestrPolecen& r)
{
    r.Dodaj("MKopiuj", MKopiuj);
    r.Dodaj("MWytnij", MWytnij);
    r.Dodaj("MWklej", MWklej);
}
