// SPDX-License-Identifier: GPL-3.0-or-later
// Import: File → "Importuj obraz…" and the files dropped on the window that are not projects.
#include "app/polecenia/import.h"

#include "app/polecenia/pliki.h"
#include "app/polecenia/rejestr.h"
#include "app/tdialogimportu.h"
#include "app/uslugi/stanwidoku.h"
#include "app/uslugi/uchwytsesji.h"
#include "app/uslugi/uslugi.h"
#include "app/uslugi/ustawieniaedytora.h"
#include "base/listanazw.h"
#include "display/zestawglifow.h"
#include "editing/historia.h"
#include "editing/warstwy.h"
#include "import/import.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QTime>
#include <algorithm>

namespace {

QString Tekst(Uslugi& u, const char* klucz)
{
    // The text under `klucz` in the current language.
    return u.komunikaty.Teksty().wartosc(QString::fromLatin1(klucz));
}

// The failure in the language's words, the reader's own detail (the line or byte) after them.
void PokazBlad(Uslugi& u, const QString& plik, const WynikImportu& w)
{
    // A cancelled import gets a message line, not an error dialog.
    if (w.blad == BladImportu::Anulowano) {
        u.komunikaty.Komunikat(QStringLiteral("import_anulowany"));
        return;
    }
    QString powod;
    if (w.blad == BladImportu::Plik) {
        // File errors are worded by OpisPowodu from the reader's reason and text.
        powod = OpisPowodu(u.komunikaty.Teksty(), w.powod, w.tekst);
    } else {
        // Any failure kind not named here is reported as "import_uszkodzony".
        const char* klucz = w.blad == BladImportu::ZaDuzy           ? "import_za_duzy"
                            : w.blad == BladImportu::NieznanyFormat ? "import_nieznany"
                            : w.blad == BladImportu::ZleOpcje       ? "import_zle_opcje"
                                                                    : "import_uszkodzony";
        // The reason reads "(language text: reader detail)".
        powod = QStringLiteral("(%1: %2)").arg(Tekst(u, klucz), w.tekst);
    }
    // The dialog shows the failure text, the file name, then the reason.
    u.dialogi.Blad(Tekst(u, "import_nieudany") + plik + u' ' + powod);
}

// The imported document in a session of its own, shown in the set it was made for. The work is
// done before the save-changes question, so a failed or cancelled import never touches the document.
void ZastapDokument(Uslugi& u, const QString& plik, WynikImportu& w)
{
    if (!w.udany()) {
        PokazBlad(u, plik, w);
        return;
    }
    // If this refuses, the current session stays and the import result is dropped.
    if (!MoznaZastapic(u))
        return;
    // The new session takes the document moved out of `w`.
    u.sesja.Zamien(std::make_unique<SesjaEdycji>(std::move(w.dokument)));
    u.widok.UstawZestaw(w.shifted);
}

// A new layer above the current one holding the picture converted over the document's background:
// one step of the history.
void DodajWarstwe(Uslugi& u, const QString& plik, const QImage& obraz, OpcjeImportu opcje)
{
    SesjaEdycji& s = u.sesja.sesja();
    const c64kvfile& d = s.dokument();
    // Asks whether a layer may be added above the current one, named after the file without its
    // extension.
    WynikWarstwy w = DodajWarstweWyzej(d, s.stan(), QFileInfo(plik).completeBaseName());
    // On refusal, or when no step is given, only the messages are shown and the document is not
    // changed.
    if (w.odmowa || !w.krok) {
        PokazOdmowe(u, w.komunikaty);
        return;
    }
    // Only the low four bits of the document's background are used, giving 0..15.
    opcje.tlo = d.kolorTla & 15;
    // Characters are matched against the current glyph table in the set and palette the dialog
    // chose.
    const DopasowanieZnakow znaki(u.pulpit.Scena().glify->tablica(), opcje.shifted, opcje.paleta);
    const KomorkiObrazu k = KonwertujObraz(obraz, opcje, znaki);
    auto warstwa = std::make_unique<kvwarstwa>(d.szerokosc(), d.wysokosc());
    warstwa->nazwa = QFileInfo(plik).completeBaseName();
    // Only the overlap is copied: a 40 x 25 conversion into a 32 x 20 document copies 32 columns
    // of 20 rows. k.znaki is row-major with k.kolumny entries per row.
    for (std::int32_t r = 0; r < std::min(k.wiersze, d.wysokosc()); ++r)
        for (std::int32_t c = 0; c < std::min(k.kolumny, d.szerokosc()); ++c)
            *warstwa->znak(r, c) = k.znaki[std::size_t(r) * std::size_t(k.kolumny) + std::size_t(c)];
    // The index reported by DodajWarstweWyzej; the lambda makes it the current layer in the same
    // history step.
    const std::int32_t indeks = w.aktualnaWarstwa;
    s.Wykonaj(std::make_unique<WstawienieWarstwy>(d, StosWarstw{s.stan().aktualnaKlatka}, indeks, std::move(warstwa)),
              [indeks](StanEdycji& st) { st.aktualnaWarstwa = indeks; });
    u.widok.UstawZestaw(opcje.shifted);
}

void ImportujObraz(Uslugi& u, const QString& plik, RodzajWejscia rodzaj)
{
    WynikImportu blad;
    // When the file cannot be read, the preview is null and `blad` holds the failure.
    const QImage podglad = ObrazPodgladu(plik, rodzaj, blad);
    if (podglad.isNull()) {
        PokazBlad(u, plik, blad);
        return;
    }
    const SesjaEdycji& s = u.sesja.sesja();
    const c64kvfile& d = s.dokument();
    TDialogImportu::Poczatek p;
    // The dialog starts at the document's size, each side clamped to 1..MAKS_BOK_IMPORTU.
    p.kolumny = std::clamp(d.szerokosc(), 1, MAKS_BOK_IMPORTU);
    p.wiersze = std::clamp(d.wysokosc(), 1, MAKS_BOK_IMPORTU);
    // The product is taken in 64 bits so it cannot overflow; sizes over the cell limit fall back
    // to 40 x 25.
    if (std::int64_t(p.kolumny) * p.wiersze > MAKS_KOMOREK_IMPORTU)
        p.kolumny = 40, p.wiersze = 25;
    p.tloDokumentu = d.kolorTla & 15;
    p.shifted = u.widok.zestawShifted();
    // Any input other than a still picture counts as an animation.
    p.animacja = rodzaj != RodzajWejscia::Obraz;
    // The layer choice is offered only when adding a layer would not be refused.
    p.mozeWarstwa = !DodajWarstweWyzej(d, s.stan(), QString()).odmowa;
    QStringList nazwyKolorow;
    for (int i = 0; i < LICZBA_KOLOROW; ++i)
        nazwyKolorow << u.komunikaty.NazwaKoloru(i);
    const TablicaZnakow& tablica = u.pulpit.Scena().glify->tablica();
    TDialogImportu okno(u.dialogi.Rodzic(), podglad, tablica, u.widok.paleta(), nazwyKolorow, p,
                        u.komunikaty.Teksty());
    u.dialogi.Przetlumacz();
    // If the dialog is closed without accepting, nothing is imported.
    if (okno.exec() != QDialog::Accepted)
        return;
    const WyborImportu wybor = okno.wybor();
    if (wybor.nowaWarstwa) {
        // The layer takes the picture the preview showed: the first frame of an animation.
        DodajWarstwe(u, plik, podglad, wybor.opcje);
        return;
    }
    // Only animations report progress, through okno.Postep(); a still picture gets an empty
    // PostepImportu.
    if (p.animacja)
        okno.PokazPostep();
    WynikImportu w = ImportujPlik(plik, rodzaj, wybor.opcje, tablica, p.animacja ? okno.Postep() : PostepImportu());
    okno.hide();
    ZastapDokument(u, plik, w);
}

void MImportuj(Uslugi& u)
{
    QFileDialog wybor(u.dialogi.Rodzic());
    wybor.setObjectName(QStringLiteral("DialogPlikuImportu"));
    wybor.setOption(QFileDialog::DontUseNativeDialog);
    wybor.setFileMode(QFileDialog::ExistingFile);
    wybor.setAcceptMode(QFileDialog::AcceptOpen);
    wybor.setWindowTitle(Tekst(u, "import_tytul"));
    wybor.setNameFilters({Tekst(u, "import_filtr")
                              + QStringLiteral(" (*.png *.jpg *.jpeg *.bmp *.gif *.webp *.tif *.tiff *.mp4 *.avi *.mkv *.webm"
                                               " *.mov *.petmate *.c *.h *.seq *.prg)"),
                          Tekst(u, "import_filtr_wszystkie") + QStringLiteral(" (*)")});
    // The last import folder is kept under "importdir"; when empty, the dialog's default folder is
    // used.
    const QString folder = u.ustawienia.lista().wartosc(QStringLiteral("importdir"));
    if (!folder.isEmpty())
        wybor.setDirectory(folder);
    // On cancel, the keyboard goes back to the workspace.
    if (wybor.exec() != QDialog::Accepted || wybor.selectedFiles().isEmpty()) {
        u.pulpit.Fokus();
        return;
    }
    const QString plik = wybor.selectedFiles().first();
    // The chosen file's folder is remembered and the settings are saved at once.
    u.ustawienia.lista().ustawWartosc(QStringLiteral("importdir"), QFileInfo(plik).absolutePath());
    u.ustawienia.Zapisz();
    ImportujWskazany(u, plik);
}

}  // namespace

void ImportujWskazany(Uslugi& u, const QString& plik)
{
    const RodzajWejscia rodzaj = RozpoznajWejscie(plik);
    // A project file is opened rather than imported, and the workspace focus step below is
    // skipped.
    if (rodzaj == RodzajWejscia::Projekt) {
        OtworzWskazany(u, plik);
        return;
    }
    // Inputs that need matching go through the import dialog; other formats are imported straight
    // away with default options.
    if (ObrazDoDopasowania(rodzaj)) {
        ImportujObraz(u, plik, rodzaj);
    } else {
        WynikImportu w = ImportujPlik(plik, rodzaj, OpcjeImportu{}, u.pulpit.Scena().glify->tablica());
        ZastapDokument(u, plik, w);
    }
    u.pulpit.Fokus();
}

void RejestrujImport(RejestrPolecen& r)
{
    // Registered under the name of its menu item.
    r.Dodaj("MImportuj", MImportuj);
}
