// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editing/historia.h"
#include "editing/klawiatura.h"
#include "editing/schowek.h"
#include "editing/stanedycji.h"
#include "model/c64kvfile.h"

#include <QString>
#include <memory>
#include <optional>

// One editing session: the document, its file name and read-only flag (`stan.tylkoDoOdczytu`),
// its edit history and the editor state. The window holds one and replaces it whole on New and
// Open. Every change to the document goes through the history; the functions below make the
// changes the editor knows and answer what to redraw.
class SesjaEdycji {
public:
    explicit SesjaEdycji(std::unique_ptr<c64kvfile> dokument, QString nazwaPliku = QString(),
                         bool tylkoDoOdczytu = false);

    c64kvfile& dokument() { return *dokument_; }
    const c64kvfile& dokument() const { return *dokument_; }
    Historia& historia() { return historia_; }
    const Historia& historia() const { return historia_; }

    QString nazwaPliku;
    StanEdycji stan;
    // The pasted block while it floats (`stan.wklejanie`); a new session has none.
    std::unique_ptr<BlokPlywajacy> wklejany;

    bool tylkoDoOdczytu() const { return stan.tylkoDoOdczytu; }
    // Modified: the history is away from the state last opened or saved.
    bool zmodyfikowany() const { return !historia_.czysta(); }
    void OznaczZapisany() { historia_.OznaczCzysta(); }
    // Keeps the editing modes a new document does not reset (keyboard mode, reverse video, edge
    // crossing, cursor colour) from the session before.
    void PrzejmijTryby(const StanEdycji& poprzedni);

    // One key on the workspace; typing and erasing are recorded, bursts merging into one step.
    WynikKlawisza Klawisz(const ::Klawisz& klawisz);
    // Recorded cell edits of the current layer. `zmiana` edits the document and answers the
    // cells it touched, which must lie inside `obszar`; false when nothing changed.
    template <typename F>
    bool ZmienKomorki(const char* klucz, const Prostokat& obszar, F zmiana);
    // The selection's cells in reverse video / in colour `kolor`; nothing when nothing changed.
    std::optional<Prostokat> OdwrocZaznaczenie();
    std::optional<Prostokat> PokolorujZaznaczenie(std::int32_t kolor);
    // Workspace size (the cursor goes home) and screen colours; false when nothing changed.
    bool ZmienRozmiar(std::int32_t szerokosc, std::int32_t wysokosc);
    bool ZmienKolory(std::int32_t ramka, std::int32_t tlo);
    // Any other step (layers, frames, texts, times).
    void Wykonaj(std::unique_ptr<KrokHistorii> krok);

    // Undo and redo are refused where editing is (read-only, a floating block, armed fill): the
    // message keys, empty when allowed.
    QStringList OdmowaCofniecia() const;
    // One step back / forward; the cursor, frame and layer are brought back inside the document.
    std::optional<Odrysowanie> Cofnij();
    std::optional<Odrysowanie> Powtorz();

private:
    void PoprawStan();
    std::optional<Odrysowanie> PoKroku(std::optional<Odrysowanie> o);

    std::unique_ptr<c64kvfile> dokument_;
    Historia historia_;
};

template <typename F>
bool SesjaEdycji::ZmienKomorki(const char* klucz, const Prostokat& obszar, F zmiana)
{
    auto krok = std::make_unique<ZmianaKomorek>(*dokument_, klucz, stan.aktualnaKlatka, stan.aktualnaWarstwa);
    krok->Zacznij(obszar);
    zmiana();
    if (!krok->Zakoncz())
        return false;
    historia_.Dodaj(std::move(krok));
    return true;
}
