// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "import/konwersja.h"
#include "import/import.h"

#include <QDialog>
#include <QImage>
#include <memory>

class ListaNazw;
class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;

// What the import dialog was left with: the conversion and where the result goes.
struct WyborImportu {
    OpcjeImportu opcje;
    bool nowaWarstwa = false;  // a new layer of the current frame instead of a new document
};

// The dialog of "Importuj obraz…" (form "DialogImportu"): a preview of the picture (the first frame
// of an animation) converted as the choices say, the size in cells, the background (automatic or a
// colour), the character set, dithering, and whether the result is a new document or a new layer of
// the current frame (a layer takes the document's background). It changes nothing: OK closes with
// Accepted and `wybor()` holds the choices. For an animation the caller shows the dialog again over
// the conversion with `PokazPostep`, and `Postep` reports to its bar and stops when Cancel is pressed.
class TDialogImportu : public QDialog {
    Q_OBJECT
public:
    struct Poczatek {
        std::int32_t kolumny = 40, wiersze = 25;
        int tloDokumentu = 6;
        bool shifted = false;
        bool animacja = false;   // frames to come: progress and cancel
        bool mozeWarstwa = true; // a layer can be added to the current frame
    };
    TDialogImportu(QWidget* rodzic, const QImage& podglad, const TablicaZnakow& tablica, const Paleta& paleta,
                   const QStringList& nazwyKolorow, const Poczatek& poczatek, const ListaNazw& teksty);
    ~TDialogImportu() override;

    WyborImportu wybor() const;

    // The dialog shown again, its choices locked, its bar counting the frames; Cancel stops.
    void PokazPostep();
    PostepImportu Postep();
    bool anulowano() const { return anulowano_; }

    QLabel* LabelPodglad;
    QLabel* LabelKolumny;
    QSpinBox* SpinKolumny;
    QLabel* LabelWiersze;
    QSpinBox* SpinWiersze;
    QLabel* LabelTlo;
    QComboBox* ComboTlo;       // item 0 automatic, then colours 0-15
    QCheckBox* CheckShifted;
    QCheckBox* CheckDithering;
    QRadioButton* RadioNowyDokument;
    QRadioButton* RadioNowaWarstwa;
    QLabel* LabelKomunikat;    // why the size cannot be used
    QProgressBar* PasekPostepu;
    QPushButton* BAnuluj;
    QPushButton* BOK;

private:
    void Odswiez();
    const DopasowanieZnakow& Znaki(bool shifted);

    QImage podglad_;
    const TablicaZnakow& tablica_;
    Paleta paleta_;
    int tloDokumentu_;
    const ListaNazw& teksty_;
    std::unique_ptr<DopasowanieZnakow> znaki_[2];
    bool anulowano_ = false;
    bool trwa_ = false;
};
