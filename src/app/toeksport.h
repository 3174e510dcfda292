// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "base/listanazw.h"
#include "display/ekran.h"
#include "export/formaty.h"

#include <QDialog>
#include <QPoint>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QFileDialog;
class QSpinBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QThread;

// The export dialog (form "OEksport"): the current frame as PNG, BMP and JPEG, the animation as
// AVI, animated GIF and MP4, and for the C64 itself as PRG, SEQ and ASM, every ticked format under
// one chosen name with its own extension. Each box stands for a format of the core's table
// (export/formaty.h), which checks and writes it.
// The export runs on a worker thread while the gauges move, the format being written named beside
// the first; Anuluj stops it, leaving no partial file (the formats finished before stay).
class TOEksport : public QDialog {
    Q_OBJECT
public:
    // Everything the export reads. The worker renders from `scena` while the dialog runs, so the
    // document, the sheets, the palette and a floating block must stay as they are until it closes
    // (the dialog is modal).
    struct Dane {
        ScenaEkranu scena;
        WidokEkranu widok;
        ListaNazw teksty;                     // the language's messages (`tekstyJezyka`)
        QFileDialog* dialogZapisu = nullptr;  // `SaveDialog1`, shared with Save As
        QString sciezkaEksportu;              // the name chosen at the last export
        QPoint poczatekC64;                   // the cell (column, row) the C64 screen starts at
    };

    enum Wynik { Anulowano = 2 };

    TOEksport(Dane dane, QWidget* rodzic = nullptr);
    ~TOEksport() override;

    QLabel* sLabel1;         // "Eksportuj bieżącą klatkę:"
    QCheckBox* sCheckBox1;   // PNG
    QCheckBox* sCheckBox2;   // BMP
    QCheckBox* sCheckBox3;   // JPG
    QCheckBox* sCheckBox4;   // GIF still: disabled, never read
    QLabel* sLabel2;         // "Eksportuj animację jako:"
    QCheckBox* sCheckBox5;   // AVI
    QCheckBox* sCheckBox6;   // animated GIF
    QCheckBox* sCheckBox7;   // MP4
    QLabel* sLabel3;         // c64_grupa
    QCheckBox* sCheckBox8;   // PRG
    QCheckBox* sCheckBox9;   // SEQ
    QCheckBox* sCheckBox10;  // ASM
    QLabel* sLabel4;         // c64_poczatek
    QSpinBox* sEditKolumna;  // the C64 screen's top-left cell
    QSpinBox* sEditWiersz;
    QLabel* sLabelFormat;    // "Zapisywany format: GIF", beside the gauge of the current format
    QLabel* sLabel5;              // c64_zestaw
    QComboBox* sComboZestaw;      // the C64 formats' character set: unshifted, shifted
    QLabel* sLabel6;              // c64_asembler
    QComboBox* sComboAsembler;    // the assembler the ASM is written for: ca65, ACME
    QProgressBar* sGauge1;   // the current format
    QProgressBar* sGauge2;   // the formats
    QPushButton* sBitBtn1;   // "Anuluj"
    QPushButton* sBitBtn2;   // "OK"

    // The name chosen at this export ("xxx" extension and all); what the caller keeps as
    // `sciezkaEksportu` for the next one.
    QString sciezkaEksportu() const { return dane_.sciezkaEksportu; }
    // The files written and the messages of the formats that failed, of the last export.
    QStringList zapisane() const { return zapisane_; }
    QStringList bledy() const { return bledy_; }
    // The warnings of formats that were written all the same (a C64 program too slow for some
    // frames), in the dialog's language.
    QStringList ostrzezenia() const { return ostrzezenia_; }
    bool trwa() const { return watek_ != nullptr; }
    // How the last export ended: ran to its end (failures included), or was stopped by Anuluj, in
    // which case `zapisane()` are the files finished before and kept.
    bool wykonany() const { return koniec_ == KoniecEksportu::Wykonany; }
    bool przerwany() const { return koniec_ == KoniecEksportu::Przerwany; }

    // The save dialog run: answers the chosen name or nothing. Runs `dialogZapisu` by default.
    std::function<QString()> wybierzPlik;
    // Shows the failures once the export ends; the error dialog by default.
    std::function<void(const QStringList&)> pokazBledy;

    // The formats of the ticked boxes, in the table's order (the order they are written in).
    QList<const FormatEksportu*> zaznaczone() const;
    // The filter text for `formaty` as "NAME|*.ext|" entries in the table's order; more than one
    // format gets the single entry of every format the dialog offers.
    QString FiltrEksportu(const QList<const FormatEksportu*>& formaty) const;
    // What the formats write from: the scene and view of the window, the origin of the two fields,
    // the C64 character set and the assembler of the two lists.
    ZadanieEksportu zadanie() const;
    // A result's message in the dialog's language (the English text when the language has none).
    QString Komunikat(const WynikFormatu& wynik) const;
    // `sciezka` with its last extension (if any) replaced by `rozszerzenie` (".png").
    static QString ZmienRozszerzenie(const QString& sciezka, const QString& rozszerzenie);

public slots:
    void sBitBtn2Click();
    void sBitBtn1Click();
    void reject() override;

signals:
    // The export finished, was cancelled or failed: the files are in place or gone.
    void eksportZakonczony();

private:
    QString Tekst(const char* klucz) const;
    void Uruchom(const QString& nazwa);
    void Postep(int zrobione, int wszystkie);
    // A format starts: its name beside the gauge, its `wszystkie` steps to go.
    void Rozpocznij(const QString& format, int wszystkie);
    void Koniec();
    void closeEvent(QCloseEvent* e) override;

    Dane dane_;
    // Every box that writes, with its format, in the table's order.
    std::vector<std::pair<QCheckBox*, const FormatEksportu*>> pola_;
    QStringList zapisane_;
    QStringList bledy_;
    QStringList ostrzezenia_;
    QThread* watek_ = nullptr;
    std::shared_ptr<std::atomic<bool>> przerwij_;
    std::shared_ptr<struct WynikiEksportu> wyniki_;
    bool zamknijPoZakonczeniu_ = false;
    enum class KoniecEksportu { Brak, Wykonany, Przerwany } koniec_ = KoniecEksportu::Brak;
};
