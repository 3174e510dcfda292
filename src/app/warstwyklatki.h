// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editing/modelwarstw.h"
#include "editing/podgladanimacji.h"

#include <QObject>
#include <array>
#include <cstdint>
#include <functional>

class ListaNazw;
class QAction;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTimer;
class QToolButton;
class QTreeView;
class TPanelNarzedzi;
struct Uslugi;
struct ZmianySesji;

// The controls of the layer and frame panels this part drives.
struct KontrolkiWarstwKlatek {
    QTreeView* lista;
    QToolButton *naGore, *wyzej, *nizej, *naDol, *usun;  // GWarstwaTop, GWarstwaUp, GWarstwaDown, GWarstwaBottom, GWarstwaUsun
    TPanelNarzedzi* panelKlatek;
    QLabel* numer;        // "3 / 7"
    QLineEdit* czas;      // the current frame's time
    QPushButton* czasOK;  // its "Gotowe!"
    std::array<QToolButton*, 4> wczesniejsze;  // off on the first frame
    std::array<QToolButton*, 4> pozniejsze;    // off on the last frame
    QAction* podglad;                          // MPodgladAnimacji
};

// The layer list `listawarstwy` over the current frame, the enabled state of the layer and frame
// buttons, the frame panel, and the animation preview. It follows the session's notices (through
// the services) and acts through the commands (src/app/polecenia/warstwy.cpp, klatki.cpp).
class TWarstwyKlatki : public QObject {
    Q_OBJECT
public:
    // Every menu item and button of `okno` stops the preview before it does anything else.
    TWarstwyKlatki(Uslugi& uslugi, const KontrolkiWarstwKlatek& kontrolki, QWidget* okno);

    ModelWarstw& model() { return model_; }
    void ZastosujJezyk(const ListaNazw& teksty);

    // The preview: Play from the current frame, each frame for its own time, until Stop or any
    // command, edit, key or click. The document and the current frame stay as they are.
    void PrzelaczPodglad();
    void ZatrzymajPodglad();
    bool podgladTrwa() const { return podglad_.trwa(); }
    // One tick of the preview's timer: shows the frame due now and sets the timer for the next.
    void Tik();
    // The frame the workspace shows: the preview's, else the current one.
    std::int32_t KlatkaNaEkranie() const;
    // Milliseconds, never going back; tests put their own clock here.
    std::function<std::int64_t()> zegar;

signals:
    // The preview shows another frame (or stopped): the workspace draws it.
    void klatkaNaEkranieZmieniona();

private:
    void PoZmianie(const ZmianySesji& zmiany);
    // The list for the session's frame and layer; a new session rebuilds it whole.
    void Przebuduj(bool nowaSesja = false);
    void ZaznaczAktualna();
    void UstawPrzyciskiWarstw();
    // The frame panel: "3 / 7", the current frame's time and the frame buttons.
    void OdswiezKlatki();
    void ZmienionoZaznaczenie();
    void Kliknieto(const QModelIndex& indeks);
    // Renaming is refused where editing is: a read-only file, a floating block (with the message).
    bool MoznaZmienicNazwe();
    void UstawPodpisPodgladu();

    Uslugi& u_;
    KontrolkiWarstwKlatek k_;
    ModelWarstw model_;
    // Selection changes of the list are acted on (false while the list is being rebuilt).
    bool listaAktywna_ = false;
    PodgladAnimacji podglad_;
    std::int32_t klatkaPodgladu_ = -1;
    QToolButton* gPodglad_ = nullptr;
    QTimer* timerPodgladu_ = nullptr;
    const ListaNazw* teksty_ = nullptr;
};
