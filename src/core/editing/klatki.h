// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editing/historia.h"
#include "editing/stanedycji.h"
#include "editing/warstwy.h"
#include "model/kvklatka.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class c64kvfile;

// The outcome of a frame command. The command only reads the document: the change is `krok`, one
// step for the edit history, which makes it when pushed. When `przejdz` is set the window then goes
// to `cel` (current frame and layer, the layer list rebuilt, frame panel refreshed, workspace
// redrawn, frame buttons enabled by `cel.pierwsza` / `cel.ostatnia`), which is where the command
// lands once its step is applied.
struct WynikKlatki {
    QStringList komunikaty;
    bool odmowa = false;
    bool przejdz = false;
    CelKlatki cel;
    std::unique_ptr<KrokHistorii> krok;  // nullptr when refused or nothing changes
};

enum class KomendaKlatki {
    DodajPustaPrzed,   // F9
    SkopiujPrzed,      // Ctrl+F9
    DodajPustaPo,      // F12
    SkopiujPo,         // Ctrl+F12
    Usun,
    Pierwsza,          // F5
    Poprzednia,        // F6
    Nastepna,          // F7
    Ostatnia,          // F8
    NaPrzod,           // Ctrl+F5
    DoPrzodu,          // Ctrl+F6: one place earlier
    DoTylu,            // Ctrl+F7: one place later
    NaSpod,            // Ctrl+F8
};

// One frame command on the current frame of `stan`. The commands that change the sequence refuse
// on a read-only file; every one refuses while a block floats. A new empty frame has one empty layer
// and the current layer becomes 0; a copy has the cells of every layer but unnamed, unlocked, visible
// layers and 200 ms, and keeps the current layer index. Going or moving where the frame already is
// does nothing.
WynikKlatki WykonajKomendeKlatki(const c64kvfile& dokument, const StanEdycji& stan, KomendaKlatki komenda);

// The frame panel's label: "3 / 7" for the third of seven frames.
QString OpisKlatki(const c64kvfile& dokument, std::int32_t aktualnaKlatka);

// A time field as typed: its integer, or `domyslny` when the text is not one.
std::int32_t CzytajCzas(const QString& tekst, std::int32_t domyslny);
// The message key that refuses a frame time of 0 ms or less, or empty when the time may be stored.
QString OdmowaCzasu(std::int32_t czas);
// The time an exporter waits on a frame: a stored time of 0 or less (files from before the check) is 1.
inline std::int32_t CzasWyswietlania(std::int32_t czas) { return czas < 1 ? 1 : czas; }

// The panel's "Gotowe!": the current frame's time from the field (300 when it is not a number).
// Refused on a read-only file and for 0 ms or less.
WynikKlatki UstawCzasKlatki(const c64kvfile& dokument, const StanEdycji& stan, const QString& tekst);

// The two ways of the timing tool over frames `od` .. `do_` (either order, both included).
enum class SposobCzasu {
    Rowny,      // every frame of the range gets `wartosc`
    Rozlozony,  // `wartosc` is the total: every frame gets wartosc / n, the remainder dropped
};
// New times for a range of frames: from `od` (the lower end) one time per frame.
struct CzasyZakresu {
    bool odmowa = false;
    QString klucz;  // the message key of a refusal (none for a range outside the document)
    std::int32_t od = 0;
    std::vector<std::int32_t> czasy;
};
// The timing tool's answer. Refused for a range outside the document (with no key) and when a frame
// would get 0 ms or less.
CzasyZakresu CzasyKlatek(const c64kvfile& dokument, std::int32_t od, std::int32_t do_, SposobCzasu sposob,
                         std::int32_t wartosc);
// Setting those times, as one step. Refused on a read-only file and for a refused answer; no step
// when every frame has its time already.
WynikKlatki ZmienCzasyKlatek(const c64kvfile& dokument, const StanEdycji& stan, const CzasyZakresu& czasy);
