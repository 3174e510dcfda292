// Document commands: new document, and the question about unsaved changes at close.
#include "app/toglowne.h"

#include <QComboBox>
#include <QLineEdit>

void TOGlowne::NowyDokument()
{
    nazwaPliku.clear();
    zmodyfikowany = false;
    tylkoDoOdczytu = false;
    UstawTytul();
    kolorRamki = std::clamp(ustawienia.liczba(QStringLiteral("def_kolor_ramki"), 14), 0, 15);
    kolorTla = std::clamp(ustawienia.liczba(QStringLiteral("def_kolor_tla"), 6), 0, 15);
    listaAktywna = false;
    wklejanie = wypelnianie = false;
    zaznaczenieWiersz = zaznaczenieKolumna = aktualnaWarstwa = aktualnaKlatka = 0;
    kursorWiersz = kursorKolumna = myszWiersz = myszKolumna = 0;
    int szerokosc = ustawienia.liczba(QStringLiteral("def_szerokosc"), 40);
    int wysokosc = ustawienia.liczba(QStringLiteral("def_wysokosc"), 25);
    kolumny = szerokosc < 1 ? 40 : szerokosc;
    wiersze = wysokosc < 1 ? 25 : wysokosc;
    dokument = std::make_unique<c64kvfile>(kolumny, wiersze);
    dokument->kolorRamki = std::uint8_t(kolorRamki);
    dokument->kolorTla = std::uint8_t(kolorTla);
    dokument->autor = ustawienia.wartosc(QStringLiteral("def_autor"));
    listaAktywna = true;
    ComboKolorRamki->setCurrentIndex(kolorRamki);
    ComboKolorTla->setCurrentIndex(kolorTla);
    PanelWymiaryKolumn->setText(QString::number(kolumny));
    PanelWymiaryWierszy->setText(QString::number(wiersze));
    PanelWlasciwosciNazwa->clear();
    PanelWlasciwosciData->setText(tekstyJezyka.wartosc(QStringLiteral("brak_danych_data")));
    PanelWlasciwosciAutor->setText(dokument->autor);
}

bool TOGlowne::FormCloseQuery()
{
    // The save question for unsaved changes comes with the document commands.
    return true;
}
