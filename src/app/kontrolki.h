// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small controls of the main window: status bars, tool panels, the workspace picture and the
// shapes that lie over it.
#include <QCheckBox>
#include <QColor>
#include <QFrame>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QWidget>
#include <functional>

class QPainter;
class QLabel;

// An icon of the program's own set (data/icons), by file name without extension.
QIcon Ikona(const char* nazwa);
// A control's hint: the tool tip and the hint-bar text.
void Podpowiedz(QWidget* kontrolka, const QString& tekst);

class QHBoxLayout;
class QToolButton;
class QVBoxLayout;

// A bar of panels, each with an icon, a text and a hint (tool tip and status tip).
class TPasekStatusu : public QFrame {
    Q_OBJECT
public:
    TPasekStatusu(int liczbaPaneli, QWidget* rodzic);

    int liczbaPaneli() const { return int(panele_.size()); }
    QWidget* panel(int i) const;
    QString tekst(int i) const;
    void ustawTekst(int i, const QString& tekst);
    QString podpowiedz(int i) const;
    void ustawPodpowiedz(int i, const QString& podpowiedz);
    void ustawIkone(int i, const QIcon& ikona);
    void ustawMinimalnaSzerokosc(int i, int szerokosc);
    // The panel that takes the space left over.
    void ustawRozciagany(int i);
    void ustawPogrubienie(bool pogrubiony);

signals:
    void kliknietoPanel(int i);

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    struct Panel {
        QWidget* ramka;
        QLabel* ikona;
        QLabel* tekst;
    };
    QList<Panel> panele_;
    QHBoxLayout* uklad_;
};

// For a key receiver's event filter: the first key pressed (a modifier alone is none) clears panel
// `panel` of `pasek` while it still shows `tekst` (a message shown until the user starts).
std::function<bool(QEvent*)> ZdejmijPrzyPierwszymKlawiszu(TPasekStatusu* pasek, int panel, const QString& tekst);

// A tool panel of the right column: a title bar with a bold title and a small close button, then
// its controls. "title" is the text a language file sets through Caption.
class TPanelNarzedzi : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString title READ tytul WRITE ustawTytul)
public:
    TPanelNarzedzi(const QString& nazwa, const QString& tytul, QWidget* rodzic);

    QString tytul() const;
    void ustawTytul(const QString& tytul);
    QToolButton* przyciskZamknij() const { return zamknij_; }
    QVBoxLayout* zawartosc() const { return zawartosc_; }

private:
    QLabel* tytul_;
    QToolButton* zamknij_;
    QVBoxLayout* zawartosc_;
};

class TKsztalt;

// A check box whose caption wraps onto further lines in a narrow tool panel.
class TPoleWyboru : public QCheckBox {
    Q_OBJECT
public:
    TPoleWyboru(const QString& tekst, QWidget* rodzic);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return QSize(40, sizeHint().height()); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int szerokosc) const override;

protected:
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint& punkt) const override { return rect().contains(punkt); }

private:
    int wciecie() const;
};

class EkranRoboczy;

// The workspace picture: a widget of the whole picture's size inside the scroll box, which paints
// what the renderer holds of the visible part, with the selection block and the cursor frame over
// it (inverting, so they stay visible on any colour). Its coordinates are picture coordinates.
class TObrazRoboczy : public QWidget {
    Q_OBJECT
public:
    explicit TObrazRoboczy(QWidget* rodzic);

    // The renderer shown. `przygotuj` is asked, before each painting, to make the renderer hold
    // the visible part of the picture (given in picture coordinates).
    void ustawEkran(const EkranRoboczy* ekran, std::function<void(const QRect&)> przygotuj);
    const EkranRoboczy* ekran() const { return ekran_; }
    // Size of the whole picture (W x H).
    void ustawRozmiar(const QSize& rozmiar);
    // Repaints `obszar` (everything when empty).
    void odswiez(const QRect& obszar = QRect());
    // The part of the picture the scroll box shows.
    QRect widoczny() const;
    QSize sizeHint() const override { return rozmiar_; }
    // Shapes this widget paints itself: the selection block and the cursor frame.
    TKsztalt* zaznaczenie = nullptr;
    TKsztalt* kursor = nullptr;
    // Painted over the picture and under those shapes (the reference picture); never part of it.
    std::function<void(QPainter&, const QRect&)> nakladka;

signals:
    void myszWcisnieta(QMouseEvent* zdarzenie);
    void myszRuch(QMouseEvent* zdarzenie);
    void myszPuszczona(QMouseEvent* zdarzenie);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* zdarzenie) override { emit myszWcisnieta(zdarzenie); }
    void mouseMoveEvent(QMouseEvent* zdarzenie) override { emit myszRuch(zdarzenie); }
    void mouseReleaseEvent(QMouseEvent* zdarzenie) override { emit myszPuszczona(zdarzenie); }

private:
    const EkranRoboczy* ekran_ = nullptr;
    std::function<void(const QRect&)> przygotuj_;
    QSize rozmiar_{1, 1};
};

// A rectangle drawn over the picture (selection block, cursor frame, view area, wrap frame).
// It never takes the mouse.
class TKsztalt : public QWidget {
    Q_OBJECT
public:
    TKsztalt(const QString& nazwa, QWidget* rodzic);

    QColor kolorPiora = Qt::red;
    int gruboscPiora = 1;
    Qt::PenStyle stylPiora = Qt::SolidLine;
    QColor kolorPedzla;  // invalid: no fill
    bool rysujeRodzic = false;  // painted by the picture under it, this widget only holds place and visibility

protected:
    bool event(QEvent* zdarzenie) override;
    void paintEvent(QPaintEvent*) override;
};

// The frame around the workspace scroll box: red (green while pasting) while the workspace has
// the keyboard, invisible otherwise.
class TRamkaFokusu : public QWidget {
    Q_OBJECT
public:
    explicit TRamkaFokusu(QWidget* rodzic);

    void ustawWnetrze(QWidget* wnetrze);
    QColor kolor() const { return kolor_; }
    void ustawKolor(const QColor& kolor);
    bool widoczna() const { return widoczna_; }
    void ustawWidoczna(bool widoczna);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor kolor_ = Qt::red;
    bool widoczna_ = false;
};
