// SPDX-License-Identifier: GPL-3.0-or-later
// Document commands: New, Open, Save, Save As, Exit and the save-changes question.
#include "app/polecenia/pliki.h"

#include "app/polecenia/kontekst.h"
#include "app/polecenia/rejestr.h"
#include "app/tdialogloadsaveerror.h"
#include "app/tdialogpotwierdzenie.h"
#include "files/dokumentpliki.h"
#include "base/listanazw.h"
#include "settings/ustawienia.h"
#include "text/jezykwbudowany.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>

namespace {

// The last file opened and saved are kept on their dialogs, which live as long as the window.
constexpr const char* OSTATNI = "ostatniPlik";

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

QString Tekst(KontekstPolecenia& k, const char* klucz)
{
    return k.Teksty().wartosc(QString::fromLatin1(klucz));
}

QFileDialog* DialogOtwarcia(KontekstPolecenia& k)
{
    QWidget* rodzic = k.RodzicDialogow();
    if (auto* d = rodzic->findChild<QFileDialog*>(QStringLiteral("OpenDialog1"), Qt::FindDirectChildrenOnly))
        return d;
    const ListaNazw& teksty = k.Teksty();
    const QString filtr = TekstLubDomyslny(teksty, "dialog_filtr", QStringLiteral("Pliki Kaleidra"));
    QFileDialog* otworz = NowyDialogPliku(
        rodzic, QStringLiteral("OpenDialog1"),
        TekstLubDomyslny(teksty, "dialog_otworz_caption", QStringLiteral("Wskaż plik do otworzenia")), filtr,
        QFileDialog::AcceptOpen);
    auto* tylkoDoOdczytu = new QCheckBox(
        TekstLubDomyslny(teksty, "dialog_tylko_do_odczytu", QStringLiteral("Otwórz tylko do odczytu")), otworz);
    tylkoDoOdczytu->setObjectName(QStringLiteral("OpenDialog1TylkoDoOdczytu"));
    if (auto* uklad = qobject_cast<QGridLayout*>(otworz->layout()))
        uklad->addWidget(tylkoDoOdczytu, uklad->rowCount(), 0, 1, -1);
    QFileDialog* zapisz = NowyDialogPliku(
        rodzic, QStringLiteral("SaveDialog1"),
        TekstLubDomyslny(teksty, "dialog_zapisz_caption", QStringLiteral("Zapisz plik jako")), filtr,
        QFileDialog::AcceptSave);
    // The folders the settings remember.
    if (const QString folder = k.Ustawienia().wartosc(QStringLiteral("opendir")); !folder.isEmpty())
        otworz->setDirectory(folder);
    if (const QString folder = k.Ustawienia().wartosc(QStringLiteral("savedir")); !folder.isEmpty())
        zapisz->setDirectory(folder);
    return otworz;
}

QCheckBox* TylkoDoOdczytu(KontekstPolecenia& k)
{
    return DialogOtwarcia(k)->findChild<QCheckBox*>(QStringLiteral("OpenDialog1TylkoDoOdczytu"));
}

QString Ostatni(QFileDialog* d)
{
    return d->property(OSTATNI).toString();
}


// The Save dialog opens in the folder of the last file saved.
void PrzygotujDialogZapisu(QFileDialog* d)
{
    if (const QString ostatni = Ostatni(d); !ostatni.isEmpty()) {
        d->setDirectory(QFileInfo(ostatni).absolutePath());
        d->selectFile(QString());
    }
}

void MZapisz(KontekstPolecenia& k, const QObject* = nullptr)
{
    SesjaEdycji& s = k.Sesja();
    if (s.stan.tylkoDoOdczytu)
        s.nazwaPliku.clear();
    if (s.nazwaPliku.isEmpty()) {
        QFileDialog* d = DialogZapisu(k);
        PrzygotujDialogZapisu(d);
        if (d->exec() == QDialog::Accepted && !WybranyPlik(d).isEmpty()) {
            s.nazwaPliku = WybranyPlik(d);
            d->setProperty(OSTATNI, s.nazwaPliku);
        }
    }
    if (s.nazwaPliku.isEmpty())
        return;
    ZapiszDoPliku(k);
}

// The save-changes question of New and Open; false when the command must end.
bool ZapytajOZmiany(KontekstPolecenia& k)
{
    TDialogPotwierdzenie pytanie(k.RodzicDialogow());
    k.ZastosujTekstyOkien();
    switch (pytanie.exec()) {
    case TDialogPotwierdzenie::Nie:
        NowyDokument(k);
        return true;
    case TDialogPotwierdzenie::Tak:
        MZapisz(k);
        // The Save dialog was cancelled or the save failed: nothing is replaced.
        if (k.Sesja().zmodyfikowany())
            return false;
        NowyDokument(k);
        return true;
    default:
        return false;
    }
}

void MNowy(KontekstPolecenia& k, const QObject*)
{
    if (!k.Sesja().zmodyfikowany())
        NowyDokument(k);
    else if (!ZapytajOZmiany(k))
        return;
    k.FokusNaPulpit();
    k.OdbudujZnaki();
}

void MWczytaj(KontekstPolecenia& k, const QObject*)
{
    if (k.Sesja().zmodyfikowany() && !ZapytajOZmiany(k))
        return;
    QFileDialog* d = DialogOtwarcia(k);
    if (const QString ostatni = Ostatni(d); !ostatni.isEmpty()) {
        d->setDirectory(QFileInfo(ostatni).absolutePath());
        d->selectFile(QFileInfo(ostatni).fileName());
    }
    TylkoDoOdczytu(k)->setChecked(false);
    if (d->exec() != QDialog::Accepted || WybranyPlik(d).isEmpty()) {
        k.FokusNaPulpit();
        return;
    }
    const QString plik = WybranyPlik(d);
    d->setProperty(OSTATNI, plik);
    k.Ustawienia().ustawWartosc(QStringLiteral("opendir"), FolderPliku(plik));
    k.ZapiszUstawienia();
    OtworzPlik(k, plik, TylkoDoOdczytu(k)->isChecked());
    k.FokusNaPulpit();
}

void MZapiszJako(KontekstPolecenia& k, const QObject*)
{
    QFileDialog* d = DialogZapisu(k);
    PrzygotujDialogZapisu(d);
    if (d->exec() != QDialog::Accepted || WybranyPlik(d).isEmpty())
        return;
    const QString plik = WybranyPlik(d);
    k.Ustawienia().ustawWartosc(QStringLiteral("savedir"), FolderPliku(plik));
    k.ZapiszUstawienia();
    k.Sesja().nazwaPliku = plik;
    d->setProperty(OSTATNI, plik);
    MZapisz(k);
}

}  // namespace

void PokazBlad(KontekstPolecenia& k, const QString& tekst, const QString& tytul)
{
    TDialogLoadSaveError dialog(k.RodzicDialogow());
    k.ZastosujTekstyOkien();
    if (!tytul.isEmpty())
        dialog.setWindowTitle(tytul);
    dialog.LabelInfo->setText(tekst);
    dialog.exec();
}

namespace {

// A language file older than these keys still gets a worded reason: the built-in one.
QString PowodWJezyku(const ListaNazw& teksty, const char* klucz)
{
    return TekstLubDomyslny(teksty, klucz, ListaNazw(TekstyWbudowane()).wartosc(QString::fromLatin1(klucz)));
}

}  // namespace

QString OpisPowodu(const ListaNazw& teksty, PowodOdczytu powod, const QString& bladSystemu)
{
    const char* klucz = powod == PowodOdczytu::NieMaPliku      ? "plik_nie_istnieje"
                        : powod == PowodOdczytu::NieZwyklyPlik ? "plik_nie_zwykly"
                        : powod == PowodOdczytu::ZaDuzy        ? "plik_za_duzy"
                                                               : nullptr;
    return QStringLiteral("(%1)").arg(klucz ? PowodWJezyku(teksty, klucz) : bladSystemu);
}

QString OpisPowodu(const ListaNazw& teksty, const WynikZapisu& zapis)
{
    return QStringLiteral("(%1)").arg(zapis.powod == PowodZapisu::Niepelny ? PowodWJezyku(teksty, "zapis_niepelny")
                                                                           : zapis.bladSystemu);
}

QFileDialog* DialogZapisu(KontekstPolecenia& k)
{
    DialogOtwarcia(k);
    return k.RodzicDialogow()->findChild<QFileDialog*>(QStringLiteral("SaveDialog1"), Qt::FindDirectChildrenOnly);
}

void NowyDokument(KontekstPolecenia& k)
{
    const DomyslneDokumentu d = CzytajDomyslne(k.Ustawienia());
    auto dokument = std::make_unique<c64kvfile>(d.szerokosc, d.wysokosc);
    dokument->kolorRamki = std::uint8_t(d.kolorRamki);
    dokument->kolorTla = std::uint8_t(d.kolorTla);
    dokument->autor = d.autor;
    k.UstawSesje(std::make_unique<SesjaEdycji>(std::move(dokument)));
    k.OdswiezPanele();
}

void OtworzPlik(KontekstPolecenia& k, const QString& plik, bool tylkoDoOdczytu)
{
    if (!tylkoDoOdczytu && PlikTylkoDoOdczytu(plik)) {
        PokazBlad(k, Tekst(k, "readonly_info_label"), Tekst(k, "readonly_info_caption"));
        tylkoDoOdczytu = true;
    }
    WynikOdczytu odczyt = WczytajPlikDokumentu(plik);
    if (odczyt.udany()) {
        c64kvfile& d = *odczyt.dokument;
        d.kolorRamki = std::uint8_t(KolorWZakresie(d.kolorRamki, c64kvfile::DOMYSLNY_KOLOR_RAMKI));
        d.kolorTla = std::uint8_t(KolorWZakresie(d.kolorTla, c64kvfile::DOMYSLNY_KOLOR_TLA));
        k.UstawSesje(std::make_unique<SesjaEdycji>(std::move(odczyt.dokument), plik, tylkoDoOdczytu));
    } else {
        // Not a project file, or not readable at all: an empty document of the size there was.
        const QString tekst = odczyt.powod == PowodOdczytu::Brak
                                  ? k.Teksty().wartosc(KodBledu(odczyt.blad))
                                  : Tekst(k, "load_error_a") + plik + u' '
                                        + OpisPowodu(k.Teksty(), odczyt.powod, odczyt.bladSystemu);
        PokazBlad(k, tekst);
        const c64kvfile& byl = k.Sesja().dokument();
        k.UstawSesje(std::make_unique<SesjaEdycji>(
            std::make_unique<c64kvfile>(std::max(byl.szerokosc(), 1), std::max(byl.wysokosc(), 1))));
    }
    k.OdswiezPanele();
    k.OdbudujZnaki();
}

bool ZapiszDoPliku(KontekstPolecenia& k)
{
    SesjaEdycji& s = k.Sesja();
    // A file that exists and may not be written is never replaced behind the user's back.
    if (PlikTylkoDoOdczytu(s.nazwaPliku)) {
        PokazBlad(k, Tekst(k, "readonly_save_label"), Tekst(k, "readonly_info_caption"));
        return false;
    }
    const WynikZapisu zapis = ZapiszPlikDokumentu(s.dokument(), s.nazwaPliku);
    if (!zapis.zapisano) {
        PokazBlad(k, Tekst(k, "save_error_a") + s.nazwaPliku + u' ' + OpisPowodu(k.Teksty(), zapis)
                         + Tekst(k, "save_error_b"));
        return false;
    }
    s.stan.tylkoDoOdczytu = false;
    s.OznaczZapisany();
    k.OdswiezTytul();
    return true;
}

void RejestrujPliki(RejestrPolecen& r)
{
    r.Dodaj("MNowy", MNowy);
    r.Dodaj("MWczytaj", MWczytaj);
    r.Dodaj("MZapisz", MZapisz);
    r.Dodaj("MZapiszJako", MZapiszJako);
    r.Dodaj("MZakoncz", [](KontekstPolecenia& k, const QObject*) { k.RodzicDialogow()->close(); });
}
