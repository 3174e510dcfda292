// SPDX-License-Identifier: GPL-3.0-or-later
// Workspace panels: showing the tool panels, the workspace size, the border and background
// colours, the author panel and the redefined palette.
#include "app/polecenia/panele.h"

#include "app/polecenia/rejestr.h"
#include "app/uslugi/stanwidoku.h"
#include "app/uslugi/uchwytsesji.h"
#include "app/uslugi/uslugi.h"
#include "app/uslugi/ustawieniaedytora.h"
#include "display/paleta.h"
#include "editing/wymiary.h"
#include "base/listanazw.h"
#include "model/wlasciwosci.h"
#include "settings/ustawienia.h"

#include <QColorDialog>
#include <array>

namespace {

// The custom colours of the colour dialog, kept in "kolory_uzytkownika.cdf".
void ZapiszKoloryUzytkownika(Uslugi& u)
{
    // Each of the colour dialog's sixteen custom slots is converted from its RGB value.
    std::array<std::uint32_t, 16> kolory{};
    for (int i = 0; i < 16; ++i)
        kolory[std::size_t(i)] = KolorZPiksela(QColorDialog::customColor(i).rgb());
    // The leading :: calls the global function of the same name that turns the array into the list
    // written to the data folder, not this one.
    ZapiszPlikListy(u.ustawienia.folderDanych(), QString::fromLatin1(PLIK_KOLOROW_UZYTKOWNIKA),
                    ::ZapiszKoloryUzytkownika(kolory));
}

// A swatch button redefines its colour of the palette.
void PKolor(Uslugi& u, int numer)
{
    // The dialog opens on the swatch's current palette colour.
    QColorDialog dialog(QColor(KolorPalety(u.widok.paleta(), numer)), u.dialogi.Rodzic());
    dialog.setObjectName(QStringLiteral("ColorDialog1"));
    // Cancel leaves the palette, the custom colours and the settings file untouched.
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A copy of the palette is changed and then set whole; numer runs 0 to 15, as the swatch
    // registration below hands it.
    Paleta paleta = u.widok.paleta();
    paleta[std::size_t(numer)] = KolorZPiksela(dialog.selectedColor().rgb());
    u.widok.UstawPalete(paleta);
    // The dialog's custom colours are saved first, then the palette goes into the settings list
    // and the settings file is written.
    ZapiszKoloryUzytkownika(u);
    ZapiszPalete(u.ustawienia.lista(), paleta);
    u.ustawienia.Zapisz();
}

void GPrzywrocKolory(Uslugi& u)
{
    // The view and the stored palette both go back to the defaults; the document is not touched,
    // so no history step is made.
    u.widok.UstawPalete(DOMYSLNA_PALETA);
    ZapiszPalete(u.ustawienia.lista(), DOMYSLNA_PALETA);
    u.ustawienia.Zapisz();
    u.komunikaty.Komunikat(QStringLiteral("przywrocono_kolory"));
}

}  // namespace

Wymiary ZmienWymiary(Uslugi& u, const QString& tekstKolumn, const QString& tekstWierszy, bool domyslne)
{
    SesjaEdycji& s = u.sesja.sesja();
    // Every refusal answers this size, so the panel can put the unchanged values back.
    const Wymiary byly{s.dokument().szerokosc(), s.dokument().wysokosc()};
    if (!MoznaZmieniac(u))
        return byly;
    if (s.stan().wklejanie()) {
        u.komunikaty.Komunikat(QStringLiteral("trwa_ustawianie_obiektu"));
        return byly;
    }
    // A side that is not a number keeps its current value: columns "abc" and rows "30" on a 40x25
    // workspace give 40x30, if the limits allow it.
    const std::int32_t kol = CzytajWymiar(tekstKolumn, byly.kolumny);
    const std::int32_t w = CzytajWymiar(tekstWierszy, byly.wiersze);
    // An empty answer means the size is acceptable; otherwise it is the message shown.
    if (const QString odmowa = OdmowaWymiarow(kol, w); !odmowa.isEmpty()) {
        u.komunikaty.Komunikat(odmowa);
        return byly;
    }
    s.ZmienRozmiar(kol, w);
    u.komunikaty.Komunikat(QStringLiteral("zmieniono_wielkosc_ekranu"), QStringLiteral("%1x%2").arg(kol).arg(w));
    // The default is stored only after the resize succeeded.
    if (domyslne) {
        ZapiszDomyslneWymiary(u.ustawienia.lista(), kol, w);
        u.ustawienia.Zapisz();
    }
    return {kol, w};
}

void ZmienKoloryEkranu(Uslugi& u, std::int32_t ramka, std::int32_t tlo, bool domyslne)
{
    if (!MoznaZmieniac(u))
        return;
    SesjaEdycji& s = u.sesja.sesja();
    s.ZmienKolory(ramka, tlo);
    if (domyslne) {
        // The defaults are read back from the document after the change rather than taken from the
        // arguments.
        ZapiszDomyslneKolory(u.ustawienia.lista(), s.dokument().kolorRamki, s.dokument().kolorTla);
        u.ustawienia.Zapisz();
    }
}

void ZmienWlasciwosci(Uslugi& u, const QString& autor, const QString& nazwa, bool domyslny)
{
    SesjaEdycji& s = u.sesja.sesja();
    // The texts change as one history step, with no permission check.
    s.Wykonaj(std::make_unique<ZmianaTekstow>(s.dokument(), autor, nazwa));
    if (domyslny) {
        ::ZapiszDomyslnegoAutora(u.ustawienia.lista(), autor);
        u.ustawienia.Zapisz();
    }
    u.pulpit.Fokus();
}

void RejestrujPanele(RejestrPolecen& r)
{
    // Each menu item toggles one tool panel by its form name.
    static const std::pair<const char*, const char*> panele[] = {
        {"MWlasciwosciWymiary", "PanelWymiary"}, {"MWlasciwosciKolory", "PanelKoloryTla"},
        {"MPrzedefiniujKolory", "PanelEdytorKolorow"}, {"MWlasciwosciInfo", "PanelWlasciwosciInfo"},
        {"MManadzerWarstw", "PanelWarstwy"}, {"MMenadzerKlatek", "PanelKlatki"},
    };
    for (const auto& para : panele) {
        const char* panel = para.second;
        r.Dodaj(para.first, [panel](Uslugi& u) { u.pulpit.PrzelaczPanel(QString::fromLatin1(panel)); });
    }
    r.Dodaj("MWlasciwosciWszystkie", [](Uslugi& u) {
        // All three panels are hidden first, so the toggles that follow show each of them whatever
        // was shown before.
        const char* trzy[] = {"PanelWlasciwosciInfo", "PanelKoloryTla", "PanelWymiary"};
        for (const char* p : trzy)
            u.pulpit.UkryjPanel(QString::fromLatin1(p));
        for (const char* p : trzy)
            u.pulpit.PrzelaczPanel(QString::fromLatin1(p));
    });
    r.Dodaj("GPrzywrocKolory", GPrzywrocKolory);
    static const char* const probki[16] = {"PKolor0", "PKolor1", "PKolor2",  "PKolor3",  "PKolor4",  "PKolor5",
                                           "PKolor6", "PKolor7", "PKolor8",  "PKolor9",  "PKolor10", "PKolor11",
                                           "PKolor12", "PKolor13", "PKolor14", "PKolor15"};
    // Swatch PKolori redefines palette entry i.
    for (int i = 0; i < 16; ++i)
        r.Dodaj(probki[i], [i](Uslugi& u) { PKolor(u, i); });
}
