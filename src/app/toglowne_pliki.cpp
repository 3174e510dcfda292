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
    if (auto* uklad = qobject_cast<QGridLayout*>(OpenDialog1->layout()))
        uklad->addWidget(OpenDialog1TylkoDoOdczytu, uklad->rowCount(), 0, 1, -1);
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
    const DomyslneDokumentu d = CzytajDomyslne(ustawienia);
    auto dokument = std::make_unique<c64kvfile>(d.szerokosc, d.wysokosc);
    dokument->kolorRamki = std::uint8_t(d.kolorRamki);
    dokument->kolorTla = std::uint8_t(d.kolorTla);
    dokument->autor = d.autor;
    UstawSesje(std::make_unique<SesjaEdycji>(std::move(dokument)));
    ComboKolorRamki->setCurrentIndex(Dokument().kolorRamki);
    ComboKolorTla->setCurrentIndex(Dokument().kolorTla);
    PanelWymiaryKolumn->setText(QString::number(Dokument().szerokosc()));
    PanelWymiaryWierszy->setText(QString::number(Dokument().wysokosc()));
    PanelWlasciwosciNazwa->clear();
    PanelWlasciwosciData->setText(tekstyJezyka.wartosc(QStringLiteral("brak_danych_data")));
    PanelWlasciwosciAutor->setText(Dokument().autor);
}

void TOGlowne::PokazWlasciwosci()
{
    PanelWlasciwosciAutor->setText(Dokument().autor);
    PanelWlasciwosciNazwa->setText(Dokument().nazwa);
    const QDateTime data = QDateTime::fromString(Dokument().data, QStringLiteral("yyyyMMddHHmmss"));
    const bool cyfry = Dokument().data.size() == 14
        && std::all_of(Dokument().data.begin(), Dokument().data.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    PanelWlasciwosciData->setText(cyfry && data.isValid()
                                      ? QLocale::system().toString(data.date(), QLocale::LongFormat) + u' '
                                            + QLocale::system().toString(data.time(), QLocale::LongFormat)
                                      : tekstyJezyka.wartosc(QStringLiteral("brak_danych_data")));
}

void TOGlowne::PokazBlad(const QString& tekst, const QString& tytul)
{
    TDialogLoadSaveError dialog(this);
    ZastosujTekstyOkien();
    if (!tytul.isEmpty())
        dialog.setWindowTitle(tytul);
    dialog.LabelInfo->setText(tekst);
    dialog.exec();
}

bool TOGlowne::ZapytajOZmiany()
{
    TDialogPotwierdzenie pytanie(this);
    ZastosujTekstyOkien();
    switch (pytanie.exec()) {
    case TDialogPotwierdzenie::Nie:
        NowyDokument();
        return true;
    case TDialogPotwierdzenie::Tak:
        MZapiszClick();
        // The Save dialog was cancelled or the save failed: nothing is replaced.
        if (sesja->zmodyfikowany())
            return false;
        NowyDokument();
        return true;
    default:
        return false;
    }
}

void TOGlowne::MNowyClick()
{
    if (!sesja->zmodyfikowany())
        NowyDokument();
    else if (!ZapytajOZmiany())
        return;
    Edit1->setFocus();
    BudujZnaki();
    RysujEkran();
}

void TOGlowne::MWczytajClick()
{
    if (sesja->zmodyfikowany() && !ZapytajOZmiany())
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
    OtworzPlik(ostatniOtwarty, OpenDialog1TylkoDoOdczytu->isChecked());
    Edit1->setFocus();
}

void TOGlowne::OtworzPlik(const QString& plik, bool tylkoDoOdczytu)
{
    if (!tylkoDoOdczytu && PlikTylkoDoOdczytu(plik)) {
        PokazBlad(tekstyJezyka.wartosc(QStringLiteral("readonly_info_label")),
                  tekstyJezyka.wartosc(QStringLiteral("readonly_info_caption")));
        tylkoDoOdczytu = true;
    }
    WynikOdczytu odczyt = WczytajPlikDokumentu(plik);
    if (odczyt.udany()) {
        c64kvfile& d = *odczyt.dokument;
        d.kolorRamki = std::uint8_t(KolorWZakresie(d.kolorRamki, c64kvfile::DOMYSLNY_KOLOR_RAMKI));
        d.kolorTla = std::uint8_t(KolorWZakresie(d.kolorTla, c64kvfile::DOMYSLNY_KOLOR_TLA));
        UstawSesje(std::make_unique<SesjaEdycji>(std::move(odczyt.dokument), plik, tylkoDoOdczytu));
    } else {
        // Not a project file, or not readable at all: an empty document of the size there was.
        const QString tekst = odczyt.bladSystemu.isEmpty()
            ? tekstyJezyka.wartosc(KodBledu(odczyt.blad))
            : tekstyJezyka.wartosc(QStringLiteral("load_error_a")) + odczyt.bladSystemu;
        PokazBlad(tekst);
        UstawSesje(std::make_unique<SesjaEdycji>(
            std::make_unique<c64kvfile>(std::max(Dokument().szerokosc(), 1), std::max(Dokument().wysokosc(), 1))));
    }
    PanelWymiaryKolumn->setText(QString::number(Dokument().szerokosc()));
    PanelWymiaryWierszy->setText(QString::number(Dokument().wysokosc()));
    ComboKolorRamki->setCurrentIndex(Dokument().kolorRamki);
    ComboKolorTla->setCurrentIndex(Dokument().kolorTla);
    PokazWlasciwosci();
    BudujZnaki();
    RysujEkran();
}

void TOGlowne::OtworzZLiniiPolecen(const QStringList& argumenty)
{
    // The workspace has the keyboard from the start.
    Edit1->setFocus();
    if (argumenty.size() == 2 && QFileInfo(argumenty[1]).isFile()) {
        OtworzPlik(argumenty[1], false);
        return;
    }
    BudujZnaki();
    RysujEkran();
}

bool TOGlowne::ZapiszDoPliku()
{
    // A file that exists and may not be written is never replaced behind the user's back.
    if (PlikTylkoDoOdczytu(sesja->nazwaPliku)) {
        PokazBlad(tekstyJezyka.wartosc(QStringLiteral("readonly_save_label")),
                  tekstyJezyka.wartosc(QStringLiteral("readonly_info_caption")));
        return false;
    }
    const WynikZapisu zapis = ZapiszPlikDokumentu(Dokument(), sesja->nazwaPliku);
    if (!zapis.zapisano) {
        PokazBlad(tekstyJezyka.wartosc(QStringLiteral("save_error_a")) + zapis.bladSystemu
                  + tekstyJezyka.wartosc(QStringLiteral("save_error_b")));
        return false;
    }
    Stan().tylkoDoOdczytu = false;
    sesja->OznaczZapisany();
    UstawTytul();
    return true;
}

void TOGlowne::MZapiszClick()
{
    if (Stan().tylkoDoOdczytu)
        sesja->nazwaPliku.clear();
    if (sesja->nazwaPliku.isEmpty()) {
        UtworzDialogiPlikow();
        if (!ostatniZapisany.isEmpty()) {
            SaveDialog1->setDirectory(QFileInfo(ostatniZapisany).absolutePath());
            SaveDialog1->selectFile(QString());
        }
        if (SaveDialog1->exec() == QDialog::Accepted && !WybranyPlik(SaveDialog1).isEmpty()) {
            sesja->nazwaPliku = WybranyPlik(SaveDialog1);
            ostatniZapisany = sesja->nazwaPliku;
        }
    }
    if (sesja->nazwaPliku.isEmpty())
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
    sesja->nazwaPliku = plik;
    ostatniZapisany = plik;
    MZapiszClick();
}

void TOGlowne::MZakonczClick()
{
    close();
}

bool TOGlowne::FormCloseQuery()
{
    if (Stan().tylkoDoOdczytu || !sesja->zmodyfikowany()) {
        zamykanie = true;
        return true;
    }
    TDialogPotwierdzenie pytanie(this);
    ZastosujTekstyOkien();
    switch (pytanie.exec()) {
    case TDialogPotwierdzenie::Tak:
        // Until a save succeeds or the user gives up choosing a name.
        for (;;) {
            if (sesja->nazwaPliku.isEmpty()) {
                UtworzDialogiPlikow();
                if (SaveDialog1->exec() != QDialog::Accepted || WybranyPlik(SaveDialog1).isEmpty())
                    return false;
                sesja->nazwaPliku = WybranyPlik(SaveDialog1);
            }
            if (ZapiszDoPliku())
                break;
            sesja->nazwaPliku.clear();
        }
        break;
    case TDialogPotwierdzenie::Nie:
        break;
    default:
        return false;
    }
    zamykanie = true;
    return true;
}
