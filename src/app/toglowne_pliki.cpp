// Document commands: New, Open, Save, Save As, Exit, the save-changes question and the close query.
#include "app/kontrolki.h"
#include "app/tdialogloadsaveerror.h"
#include "app/tdialogpotwierdzenie.h"
#include "app/toglowne.h"
#include "files/dokumentpliki.h"
#include "settings/ustawienia.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

namespace {

QFileDialog* NowyDialogPliku(QWidget* rodzic, const QString& nazwa, const QString& tytul, const QString& filtr,
                             QFileDialog::AcceptMode tryb)
{
    // The program's own dialog, so the Open dialog can carry its read-only check box.
    auto* d = new QFileDialog(rodzic, tytul);
    d->setObjectName(nazwa);
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setAcceptMode(tryb);
    d->setFileMode(tryb == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    d->setNameFilter(filtr + QStringLiteral(" (*.qlm)"));
    d->setDefaultSuffix(QStringLiteral("qlm"));
    d->setSizeGripEnabled(true);
    return d;
}

QString WybranyPlik(QFileDialog* d)
{
    const QStringList pliki = d->selectedFiles();
    return pliki.isEmpty() ? QString() : pliki.first();
}

// A text of the language, or the built-in Polish one when the language has none.
QString TekstLubDomyslny(const ListaNazw& teksty, const char* klucz, const QString& domyslny)
{
    const QString t = teksty.wartosc(QString::fromLatin1(klucz));
    return t.isEmpty() ? domyslny : t;
}

}  // namespace

void TOGlowne::PodlaczPliki()
{
    Podlacz(QStringLiteral("MNowy"), &TOGlowne::MNowyClick);
    Podlacz(QStringLiteral("MWczytaj"), &TOGlowne::MWczytajClick);
    Podlacz(QStringLiteral("MZapisz"), &TOGlowne::MZapiszClick);
    Podlacz(QStringLiteral("MZapiszJako"), &TOGlowne::MZapiszJakoClick);
    Podlacz(QStringLiteral("MZakoncz"), &TOGlowne::MZakonczClick);
}

void TOGlowne::UtworzDialogiPlikow()
{
    if (OpenDialog1)
        return;
    const QString filtr = TekstLubDomyslny(tekstyJezyka, "dialog_filtr", QStringLiteral("Pliki Kaleidra"));
    OpenDialog1 = NowyDialogPliku(
        this, QStringLiteral("OpenDialog1"),
        TekstLubDomyslny(tekstyJezyka, "dialog_otworz_caption", QStringLiteral("Wskaż plik do otworzenia")), filtr,
        QFileDialog::AcceptOpen);
    OpenDialog1TylkoDoOdczytu = new QCheckBox(
        TekstLubDomyslny(tekstyJezyka, "dialog_tylko_do_odczytu", QStringLiteral("Otwórz tylko do odczytu")), OpenDialog1);
    OpenDialog1TylkoDoOdczytu->setObjectName(QStringLiteral("OpenDialog1TylkoDoOdczytu"));
    if (auto* siatka = qobject_cast<QGridLayout*>(OpenDialog1->layout()))
        siatka->addWidget(OpenDialog1TylkoDoOdczytu, siatka->rowCount(), 0, 1, -1);
    SaveDialog1 = NowyDialogPliku(
        this, QStringLiteral("SaveDialog1"),
        TekstLubDomyslny(tekstyJezyka, "dialog_zapisz_caption", QStringLiteral("Zapisz plik jako")), filtr,
        QFileDialog::AcceptSave);
    // The folders the settings remember.
    if (const QString folder = ustawienia.wartosc(QStringLiteral("opendir")); !folder.isEmpty())
        OpenDialog1->setDirectory(folder);
    if (const QString folder = ustawienia.wartosc(QStringLiteral("savedir")); !folder.isEmpty())
        SaveDialog1->setDirectory(folder);
}

void TOGlowne::NowyDokument()
{
    zmodyfikowany = false;
    tylkoDoOdczytu = false;
    nazwaPliku.clear();
    UstawTytul();
    const DomyslneDokumentu d = CzytajDomyslne(ustawienia);
    kolorRamki = d.kolorRamki;
    kolorTla = d.kolorTla;
    listaAktywna = false;
    wklejanie = wypelnianie = false;
    ShapeFocus->ustawKolor(Qt::red);
    zaznaczenieWiersz = zaznaczenieKolumna = aktualnaWarstwa = aktualnaKlatka = 0;
    kursorWiersz = kursorKolumna = myszWiersz = myszKolumna = 0;
    kolumny = d.szerokosc;
    wiersze = d.wysokosc;
    dokument = std::make_unique<c64kvfile>(kolumny, wiersze);
    dokument->kolorRamki = std::uint8_t(kolorRamki);
    dokument->kolorTla = std::uint8_t(kolorTla);
    dokument->autor = d.autor;
    listaAktywna = true;
    ComboKolorRamki->setCurrentIndex(kolorRamki);
    ComboKolorTla->setCurrentIndex(kolorTla);
    PanelWymiaryKolumn->setText(QString::number(kolumny));
    PanelWymiaryWierszy->setText(QString::number(wiersze));
    PanelWlasciwosciNazwa->clear();
    PanelWlasciwosciData->setText(tekstyJezyka.wartosc(QStringLiteral("brak_danych_data")));
    PanelWlasciwosciAutor->setText(dokument->autor);
}

void TOGlowne::PokazWlasciwosci()
{
    PanelWlasciwosciAutor->setText(dokument->autor);
    PanelWlasciwosciNazwa->setText(dokument->nazwa);
    const QDateTime data = QDateTime::fromString(dokument->data, QStringLiteral("yyyyMMddHHmmss"));
    const bool cyfry = dokument->data.size() == 14
        && std::all_of(dokument->data.begin(), dokument->data.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    PanelWlasciwosciData->setText(cyfry && data.isValid()
                                      ? QLocale::system().toString(data.date(), QLocale::LongFormat) + u' '
                                            + QLocale::system().toString(data.time(), QLocale::LongFormat)
                                      : tekstyJezyka.wartosc(QStringLiteral("brak_danych_data")));
}

void TOGlowne::PokazBlad(const QString& tekst, const QString& tytul)
{
    TDialogLoadSaveError dialog(this);
    ZastosujJezyk();
    if (!tytul.isEmpty())
        dialog.setWindowTitle(tytul);
    dialog.LabelInfo->setText(tekst);
    dialog.exec();
}

bool TOGlowne::ZapytajOZmiany()
{
    TDialogPotwierdzenie pytanie(this);
    ZastosujJezyk();
    switch (pytanie.exec()) {
    case TDialogPotwierdzenie::Nie:
        NowyDokument();
        return true;
    case TDialogPotwierdzenie::Tak:
        MZapiszClick();
        // The Save dialog was cancelled or the save failed: nothing is replaced.
        if (zmodyfikowany)
            return false;
        NowyDokument();
        return true;
    default:
        return false;
    }
}

void TOGlowne::MNowyClick()
{
    if (!zmodyfikowany)
        NowyDokument();
    else if (!ZapytajOZmiany())
        return;
    Edit1->setFocus();
    BudujZnaki();
    RysujEkran();
}

void TOGlowne::MWczytajClick()
{
    if (zmodyfikowany && !ZapytajOZmiany())
        return;
    UtworzDialogiPlikow();
    if (!ostatniOtwarty.isEmpty()) {
        OpenDialog1->setDirectory(QFileInfo(ostatniOtwarty).absolutePath());
        OpenDialog1->selectFile(QFileInfo(ostatniOtwarty).fileName());
    }
    OpenDialog1TylkoDoOdczytu->setChecked(false);
    if (OpenDialog1->exec() != QDialog::Accepted || WybranyPlik(OpenDialog1).isEmpty()) {
        Edit1->setFocus();
        return;
    }
    ostatniOtwarty = WybranyPlik(OpenDialog1);
    ustawienia.ustawWartosc(QStringLiteral("opendir"), FolderPliku(ostatniOtwarty));
    ZapiszUstawienia();
    nazwaPliku = ostatniOtwarty;
    tylkoDoOdczytu = OpenDialog1TylkoDoOdczytu->isChecked();
    OtworzPlik();
    Edit1->setFocus();
}

void TOGlowne::OtworzPlik()
{
    listaAktywna = false;
    if (!tylkoDoOdczytu && PlikTylkoDoOdczytu(nazwaPliku)) {
        PokazBlad(tekstyJezyka.wartosc(QStringLiteral("readonly_info_label")),
                  tekstyJezyka.wartosc(QStringLiteral("readonly_info_caption")));
        tylkoDoOdczytu = true;
    }
    zmodyfikowany = false;
    UstawTytul();
    WynikOdczytu odczyt = WczytajPlikDokumentu(nazwaPliku);
    if (odczyt.udany()) {
        dokument = std::move(odczyt.dokument);
    } else {
        // Not a project file, or not readable at all: an empty document of the size there was.
        const QString tekst = odczyt.bladSystemu.isEmpty()
            ? tekstyJezyka.wartosc(KodBledu(odczyt.blad))
            : tekstyJezyka.wartosc(QStringLiteral("load_error_a")) + odczyt.bladSystemu;
        PokazBlad(tekst);
        dokument = std::make_unique<c64kvfile>(std::max(dokument->szerokosc(), 1), std::max(dokument->wysokosc(), 1));
        nazwaPliku.clear();
        tylkoDoOdczytu = false;
        zmodyfikowany = false;
        UstawTytul();
    }
    wiersze = dokument->wysokosc();
    kolumny = dokument->szerokosc();
    kolorRamki = KolorWZakresie(dokument->kolorRamki, c64kvfile::DOMYSLNY_KOLOR_RAMKI);
    kolorTla = KolorWZakresie(dokument->kolorTla, c64kvfile::DOMYSLNY_KOLOR_TLA);
    zaznaczenieKolumna = zaznaczenieWiersz = kursorKolumna = kursorWiersz = aktualnaWarstwa = aktualnaKlatka = 0;
    PanelWymiaryKolumn->setText(QString::number(kolumny));
    PanelWymiaryWierszy->setText(QString::number(wiersze));
    ComboKolorRamki->setCurrentIndex(kolorRamki);
    ComboKolorTla->setCurrentIndex(kolorTla);
    PokazWlasciwosci();
    listaAktywna = true;
    BudujZnaki();
    RysujEkran();
}

void TOGlowne::OtworzZLiniiPolecen(const QStringList& argumenty)
{
    // The workspace has the keyboard from the start.
    Edit1->setFocus();
    if (argumenty.size() == 2 && QFileInfo(argumenty[1]).isFile()) {
        nazwaPliku = argumenty[1];
        OtworzPlik();
        return;
    }
    BudujZnaki();
    RysujEkran();
}

bool TOGlowne::ZapiszDoPliku()
{
    // A file that exists and may not be written is never replaced behind the user's back.
    if (PlikTylkoDoOdczytu(nazwaPliku)) {
        PokazBlad(tekstyJezyka.wartosc(QStringLiteral("readonly_save_label")),
                  tekstyJezyka.wartosc(QStringLiteral("readonly_info_caption")));
        return false;
    }
    const WynikZapisu zapis = ZapiszPlikDokumentu(*dokument, nazwaPliku);
    if (!zapis.zapisano) {
        PokazBlad(tekstyJezyka.wartosc(QStringLiteral("save_error_a")) + zapis.bladSystemu
                  + tekstyJezyka.wartosc(QStringLiteral("save_error_b")));
        return false;
    }
    zmodyfikowany = false;
    tylkoDoOdczytu = false;
    UstawTytul();
    return true;
}

void TOGlowne::MZapiszClick()
{
    if (tylkoDoOdczytu)
        nazwaPliku.clear();
    if (nazwaPliku.isEmpty()) {
        UtworzDialogiPlikow();
        if (!ostatniZapisany.isEmpty()) {
            SaveDialog1->setDirectory(QFileInfo(ostatniZapisany).absolutePath());
            SaveDialog1->selectFile(QString());
        }
        if (SaveDialog1->exec() == QDialog::Accepted && !WybranyPlik(SaveDialog1).isEmpty()) {
            nazwaPliku = WybranyPlik(SaveDialog1);
            ostatniZapisany = nazwaPliku;
        }
    }
    if (nazwaPliku.isEmpty())
        return;
    ZapiszDoPliku();
}

void TOGlowne::MZapiszJakoClick()
{
    UtworzDialogiPlikow();
    if (!ostatniZapisany.isEmpty()) {
        SaveDialog1->setDirectory(QFileInfo(ostatniZapisany).absolutePath());
        SaveDialog1->selectFile(QString());
    }
    if (SaveDialog1->exec() != QDialog::Accepted || WybranyPlik(SaveDialog1).isEmpty())
        return;
    const QString plik = WybranyPlik(SaveDialog1);
    ustawienia.ustawWartosc(QStringLiteral("savedir"), FolderPliku(plik));
    ZapiszUstawienia();
    nazwaPliku = plik;
    ostatniZapisany = plik;
    MZapiszClick();
}

void TOGlowne::MZakonczClick()
{
    close();
}

bool TOGlowne::FormCloseQuery()
{
    if (tylkoDoOdczytu || !zmodyfikowany) {
        zamykanie = true;
        return true;
    }
    TDialogPotwierdzenie pytanie(this);
    ZastosujJezyk();
    switch (pytanie.exec()) {
    case TDialogPotwierdzenie::Tak:
        // Until a save succeeds or the user gives up choosing a name.
        for (;;) {
            if (nazwaPliku.isEmpty()) {
                UtworzDialogiPlikow();
                if (SaveDialog1->exec() != QDialog::Accepted || WybranyPlik(SaveDialog1).isEmpty())
                    return false;
                nazwaPliku = WybranyPlik(SaveDialog1);
            }
            if (ZapiszDoPliku())
                break;
            nazwaPliku.clear();
        }
        break;
    case TDialogPotwierdzenie::Nie:
        break;
    default:
        return false;
    }
    zamykanie = true;
    listaAktywna = false;
    return true;
}
