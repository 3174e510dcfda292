// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editing/historia.h"
#include "editing/klawiatura.h"
#include "editing/schowek.h"
#include "editing/stanedycji.h"
#include "editing/transakcja.h"
#include "editing/zmiany.h"
#include "model/c64kvfile.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

// One editing session: the document, its file name and read-only flag, its edit history and the
// editor state. The window holds one and replaces it whole on New and Open.
//
// It is the one way to change any of them, and it tells every change once it is made: after each of
// its operations (an edit, a step, an undo or redo, a change of state) it emits `zmieniono` with
// everything that operation changed, the state already brought back inside the document. Whatever
// shows the document or the state listens and brings itself up to date; nobody asks for a redraw.
//
// Cells change only inside a transaction (`Edytuj`): the edit writes through the writer it is given,
// which records what it touches, and the history's step is built from that record.
class SesjaEdycji : public QObject {
    Q_OBJECT
public:
    explicit SesjaEdycji(std::unique_ptr<c64kvfile> dokument, QString nazwaPliku = QString(),
                         bool tylkoDoOdczytu = false);
    ~SesjaEdycji() override;

    const c64kvfile& dokument() const { return *dokument_; }
    // Writing the file stamps the first-save date into the document, which is no edit; nothing else
    // may change the document through this.
    c64kvfile& dokumentDoZapisu() { return *dokument_; }
    const Historia& historia() const { return historia_; }
    const StanEdycji& stan() const { return stan_; }
    const QString& nazwaPliku() const { return nazwaPliku_; }
    bool tylkoDoOdczytu() const { return stan_.tylkoDoOdczytu; }
    // Modified: the history is away from the state last opened or saved.
    bool zmodyfikowany() const { return !historia_.czysta(); }
    // The pasted block while it floats, nullptr when none does.
    const BlokPlywajacy* wklejany() const { return stan_.wklejany.get(); }

    // The file the document is saved to (chosen in the Save dialog).
    void UstawNazwePliku(const QString& nazwa);
    // After a save that succeeded: the file may be written from now on, and the saved mark is here.
    void OznaczZapisany();
    // The document is not what any file holds (restored work): modified until it is saved, even
    // after undoing every step.
    void OznaczNiezapisany();
    // Keeps the editing modes a new document does not reset (keyboard mode, reverse video, edge
    // crossing) from the session before.
    void PrzejmijTryby(const StanEdycji& poprzedni);

    // ---- The editor state ----
    // Any change of the state (cursor, selection, modes, the floating block); told afterwards.
    void ZmienStan(const std::function<void(StanEdycji&)>& zmiana);
    // The current frame and layer, clamped into the document (a layer past the top: the top one).
    void PrzejdzDo(std::int32_t klatka, std::int32_t warstwa);
    // Ends the current burst: the next typing or erasing starts a step of its own.
    void ZamknijSerie();

    // ---- Changes to the document ----
    // A transaction over the cells of the current layer of the current frame, or of the one given:
    // `edycja` writes through the writer, and what it wrote becomes one step (or continues the open
    // burst of the same kind). Answers whether any cell changed.
    using Edycja = std::function<void(PisarzKomorek&)>;
    bool Edytuj(const char* klucz, const Edycja& edycja, Seria seria = Seria::Brak);
    bool Edytuj(std::int32_t klatka, std::int32_t warstwa, const char* klucz, const Edycja& edycja,
                Seria seria = Seria::Brak);
    // One key on the workspace in cursor colour `kolor`: typing and erasing (bursts merge into one
    // step), the placement keys of a floating block (Enter writes it as one step) and the fill key
    // while flood fill is armed (one step).
    WynikKlawisza Klawisz(const ::Klawisz& klawisz, std::int32_t kolor);
    // The selection's cells in reverse video / in colour `kolor`; false when nothing changed.
    bool OdwrocZaznaczenie();
    bool PokolorujZaznaczenie(std::int32_t kolor);
    // Workspace size (the cursor goes home) and screen colours; false when nothing changed.
    bool ZmienRozmiar(std::int32_t szerokosc, std::int32_t wysokosc);
    bool ZmienKolory(std::int32_t ramka, std::int32_t tlo);
    // Any other step (layers, frames, texts, times), then `potem` on the state, told as one change.
    // A null step only changes the state.
    void Wykonaj(std::unique_ptr<KrokHistorii> krok, const std::function<void(StanEdycji&)>& potem = {});

    // Undo and redo are refused where editing is (read-only, a floating block, armed fill): the
    // message keys, empty when allowed.
    QStringList OdmowaCofniecia() const;
    // One step back / forward; the step's frame comes into view, the cursor, frame and layer are
    // brought back inside the document. False when there was no step.
    bool Cofnij();
    bool Powtorz();

signals:
    // Everything one operation changed, once it is over.
    void zmieniono(const ZmianySesji& zmiany);

private:
    // One operation: what the state and the history were before it, and at its end the state brought
    // inside the document and the notice. Operations inside operations are told with the outer one.
    class Operacja;
    struct Obraz {
        std::int32_t kursor[4], klatka, warstwa, tryb;
        bool negatyw, przechodzenie, wypelnianie, tylkoDoOdczytu;
        const BlokPlywajacy* blok;
        std::int32_t blokKolumna, blokWiersz, blokWarstwa;
        QString plik;
        std::int32_t indeks, liczba;
        bool czysta;
    };
    Obraz Zapamietaj() const;
    void Oglos(const Obraz& przed);
    // Ends a transaction: its cells into the history and the notice. False when nothing changed.
    bool Zatwierdz(PisarzKomorek& pisarz);
    void KlawiszWklejania(const ::Klawisz& klawisz);
    bool Krok(bool naprzod);
    void PoprawStan();

    std::unique_ptr<c64kvfile> dokument_;
    QString nazwaPliku_;
    StanEdycji stan_;
    Historia historia_;
    ZmianySesji oczekujace_;
    int glebokosc_ = 0;
};
