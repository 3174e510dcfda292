// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editing/modelwarstw.h"
#include "editing/podgladanimacji.h"

#include <QObject>
#include <cstdint>
#include <functional>

class QAction;
class QModelIndex;
class QTimer;
class QToolButton;
class TOGlowne;
struct ZmianaWarstw;

// The window's side of layers and frames: the layer list `listawarstwy` over the current frame, the
// enabled state of the layer and frame buttons, the frame panel, and the animation preview. The
// commands (src/app/polecenia/warstwy.cpp, klatki.cpp) reach it through the window's context.
class TWarstwyKlatki : public QObject {
    Q_OBJECT
public:
    explicit TWarstwyKlatki(TOGlowne& okno);

    ModelWarstw model;
    // Selection changes of the list are acted on (false while the list is being rebuilt).
    bool listaAktywna = false;

    // A new session starts at frame 0, layer 0; the caller redraws.
    void NowaSesja();
    void PrzejdzDoKlatki(std::int32_t klatka, std::int32_t warstwa);
    void PokazZmianeWarstw(const ZmianaWarstw& zmiana);
    // The frame panel: "3 / 7" and the current frame's time.
    void OdswiezKlatki();
    // After any undone or redone step the list and the frame panel follow the session's frame,
    // which the step may have moved; called with the window's panel refresh, once the session
    // has its frame and layer back inside the document.
    void OdswiezPoKroku();
    void ZastosujJezyk();

    // The preview: Play from the current frame, each frame for its own time, until Stop or any
    // command or edit. The document and the current frame stay as they are.
    void PrzelaczPodglad();
    void ZatrzymajPodglad();
    bool podgladTrwa() const { return podglad_.trwa(); }
    // One tick of the preview's timer: shows the frame due now and sets the timer for the next.
    void Tik();
    // The frame the workspace shows: the preview's, else the current one.
    std::int32_t KlatkaNaEkranie() const;
    // Milliseconds, never going back; tests put their own clock here.
    std::function<std::int64_t()> zegar;
    QToolButton* GPodglad = nullptr;
    QTimer* TimerPodgladu = nullptr;

private:
    // The list for the session's frame and layer, clamped into the document.
    void Przebuduj(bool nowyDokument = false);
    void ZaznaczAktualna();
    void UstawPrzyciskiWarstw();
    void UstawPrzyciskiKlatek();
    void ZmienionoZaznaczenie();
    void Kliknieto(const QModelIndex& indeks);
    // Renaming is refused where editing is: a read-only file, a floating block (with the message).
    bool MoznaZmienicNazwe();
    void UstawPodpisPodgladu();

    TOGlowne& okno_;
    PodgladAnimacji podglad_;
    std::int32_t klatkaPodgladu_ = -1;
    bool filtry_ = false;
};
