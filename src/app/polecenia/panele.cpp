// SPDX-License-Identifier: GPL-3.0-or-later
// Workspace panels: showing the tool panels, the workspace size, the border and background
// colours, and the redefined palette.
#include "app/polecenia/kontekst.h"
#include "app/polecenia/rejestr.h"
#include "display/paleta.h"
#include "editing/wymiary.h"
#include "base/listanazw.h"
#include "settings/ustawienia.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>
#include <array>

namespace {

template <typename T = QWidget>
T* Kontrolka(KontekstPolecenia& k, const QString& nazwa)
{
    return k.RodzicDialogow()->findChild<T*>(nazwa);
}

bool Zaznaczone(KontekstPolecenia& k, const char* nazwa)
{
    return Kontrolka<QAbstractButton>(k, QString::fromLatin1(nazwa))->isChecked();
}

void PanelWymiaryOK(KontekstPolecenia& k, const QObject*)
{
    if (!MoznaZmieniac(k))
        return;
    SesjaEdycji& s = k.Sesja();
    if (s.stan.wklejanie) {
        k.Komunikat(QStringLiteral("trwa_ustawianie_obiektu"));
        return;
    }
    auto* kolumny = Kontrolka<QLineEdit>(k, QStringLiteral("PanelWymiaryKolumn"));
    auto* wiersze = Kontrolka<QLineEdit>(k, QStringLiteral("PanelWymiaryWierszy"));
    const std::int32_t kol = CzytajWymiar(kolumny->text(), s.dokument().szerokosc());
    const std::int32_t w = CzytajWymiar(wiersze->text(), s.dokument().wysokosc());
    if (const QString odmowa = OdmowaWymiarow(kol, w); !odmowa.isEmpty()) {
        k.Komunikat(odmowa);
        return;
    }
    kolumny->setText(QString::number(kol));
    wiersze->setText(QString::number(w));
    s.ZmienRozmiar(kol, w);
    s.stan.kursorWiersz = s.stan.kursorKolumna = s.stan.zaznaczenieWiersz = s.stan.zaznaczenieKolumna = 0;
    k.OdrysujEkran();
    k.Komunikat(QStringLiteral("zmieniono_wielkosc_ekranu"), QStringLiteral("%1x%2").arg(kol).arg(w));
    if (Zaznaczone(k, "CWymiaryDomyslne")) {
        ZapiszDomyslneWymiary(k.Ustawienia(), kol, w);
        k.ZapiszUstawienia();
    }
}

void PanelKoloryOK(KontekstPolecenia& k, const QObject*)
{
    if (!MoznaZmieniac(k))
        return;
    SesjaEdycji& s = k.Sesja();
    s.ZmienKolory(Kontrolka<QComboBox>(k, QStringLiteral("ComboKolorRamki"))->currentIndex(),
                  Kontrolka<QComboBox>(k, QStringLiteral("ComboKolorTla"))->currentIndex());
    if (Zaznaczone(k, "CKoloryDomyslne")) {
        ZapiszDomyslneKolory(k.Ustawienia(), s.dokument().kolorRamki, s.dokument().kolorTla);
        k.ZapiszUstawienia();
    }
    k.OdbudujZnaki();
}

// The custom colours of the colour dialog, kept in "kolory_uzytkownika.cdf".
void ZapiszKoloryUzytkownika(KontekstPolecenia& k)
{
    std::array<std::uint32_t, 16> kolory{};
    for (int i = 0; i < 16; ++i)
        kolory[std::size_t(i)] = KolorZPiksela(QColorDialog::customColor(i).rgb());
    ZapiszPlikListy(k.FolderDanych(), QString::fromLatin1(PLIK_KOLOROW_UZYTKOWNIKA), ::ZapiszKoloryUzytkownika(kolory));
}

// A swatch button redefines its colour of the palette.
void PKolor(KontekstPolecenia& k, int numer)
{
    Paleta& paleta = k.PaletaKolorow();
    QColorDialog dialog(QColor(KolorPalety(paleta, numer)), k.RodzicDialogow());
    dialog.setObjectName(QStringLiteral("ColorDialog1"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    paleta[std::size_t(numer)] = KolorZPiksela(dialog.selectedColor().rgb());
    k.OdswiezProbki();
    ZapiszKoloryUzytkownika(k);
    ZapiszPalete(k.Ustawienia(), paleta);
    k.ZapiszUstawienia();
    k.OdbudujZnaki();
}

void GPrzywrocKolory(KontekstPolecenia& k, const QObject*)
{
    k.PaletaKolorow() = DOMYSLNA_PALETA;
    k.OdswiezProbki();
    ZapiszPalete(k.Ustawienia(), k.PaletaKolorow());
    k.ZapiszUstawienia();
    k.OdbudujZnaki();
    k.Komunikat(QStringLiteral("przywrocono_kolory"));
}

}  // namespace

void RejestrujPanele(RejestrPolecen& r)
{
    static const std::pair<const char*, const char*> panele[] = {
        {"MWlasciwosciWymiary", "PanelWymiary"}, {"MWlasciwosciKolory", "PanelKoloryTla"},
        {"MPrzedefiniujKolory", "PanelEdytorKolorow"}, {"MWlasciwosciInfo", "PanelWlasciwosciInfo"},
        {"MManadzerWarstw", "PanelWarstwy"}, {"MMenadzerKlatek", "PanelKlatki"},
    };
    for (const auto& para : panele) {
        const char* panel = para.second;
        r.Dodaj(para.first, [panel](KontekstPolecenia& k, const QObject*) { k.PrzelaczPanel(QString::fromLatin1(panel)); });
    }
    r.Dodaj("MWlasciwosciWszystkie", [](KontekstPolecenia& k, const QObject*) {
        const char* trzy[] = {"PanelWlasciwosciInfo", "PanelKoloryTla", "PanelWymiary"};
        for (const char* p : trzy)
            Kontrolka(k, QString::fromLatin1(p))->hide();
        for (const char* p : trzy)
            k.PrzelaczPanel(QString::fromLatin1(p));
    });
    r.Dodaj("PanelWymiaryOK", PanelWymiaryOK);
    r.Dodaj("PanelKoloryOK", PanelKoloryOK);
    r.Dodaj("GPrzywrocKolory", GPrzywrocKolory);
    r.Dodaj("CPokazKolory", [](KontekstPolecenia& k, const QObject*) { k.OdswiezProbki(); });
    static const char* const probki[16] = {"PKolor0", "PKolor1", "PKolor2",  "PKolor3",  "PKolor4",  "PKolor5",
                                           "PKolor6", "PKolor7", "PKolor8",  "PKolor9",  "PKolor10", "PKolor11",
                                           "PKolor12", "PKolor13", "PKolor14", "PKolor15"};
    for (int i = 0; i < 16; ++i)
        r.Dodaj(probki[i], [i](KontekstPolecenia& k, const QObject*) { PKolor(k, i); });
}
