// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/kontrolki.h"

#include "app/filtrzdarzen.h"

#include "app/etykietapaska.h"
#include "display/ekran.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QRegion>
#include <QResizeEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>
#include <memory>
#include <QVBoxLayout>

// The name is read as Latin-1 and put into the resource path ":/ikony/<name>.svg".
QIcon Ikona(const char* nazwa)
{
    return QIcon(QStringLiteral(":/ikony/%1.svg").arg(QLatin1String(nazwa)));
}

void Podpowiedz(QWidget* kontrolka, const QString& tekst)
{
    // Both are set, so the text shows in a hover tip and also in the status bar.
    kontrolka->setToolTip(tekst);
    kontrolka->setStatusTip(tekst);
}

// Each panel is a sunken frame that holds a hidden 16x16 icon label and a stretching text label;
// the frame, not its children, carries the hint and is watched for clicks.
TPasekStatusu::TPasekStatusu(int liczbaPaneli, QWidget* rodzic) : QFrame(rodzic)
{
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    uklad_ = new QHBoxLayout(this);
    uklad_->setContentsMargins(4, 2, 4, 2);
    uklad_->setSpacing(2);
    for (int i = 0; i < liczbaPaneli; ++i) {
        auto* ramka = new QFrame(this);
        ramka->setObjectName(QStringLiteral("panel%1").arg(i));
        ramka->setFrameShape(QFrame::StyledPanel);
        ramka->setFrameShadow(QFrame::Sunken);
        auto* w = new QHBoxLayout(ramka);
        w->setContentsMargins(4, 1, 4, 1);
        w->setSpacing(4);
        auto* ikona = new QLabel(ramka);
        ikona->setFixedSize(16, 16);
        // Hidden until ustawIkone gets a non-null icon, so a panel without one gives all its width
        // to the text.
        ikona->hide();
        auto* tekst = new TEtykietaPaska(ramka);
        w->addWidget(ikona);
        // Stretch 1: the text takes the room left beside the fixed icon.
        w->addWidget(tekst, 1);
        // The bar watches each frame for mouse releases; see eventFilter.
        ramka->installEventFilter(this);
        uklad_->addWidget(ramka);
        // A panel's position in panele_ is the number that every accessor and kliknietoPanel use.
        panele_.append({ramka, ikona, tekst});
    }
}

QWidget* TPasekStatusu::panel(int i) const
{
    // Every accessor checks the index: reads out of range give null or an empty string, and writes
    // do nothing.
    return i >= 0 && i < panele_.size() ? panele_[i].ramka : nullptr;
}

QString TPasekStatusu::tekst(int i) const
{
    return i >= 0 && i < panele_.size() ? panele_[i].tekst->text() : QString();
}

void TPasekStatusu::ustawTekst(int i, const QString& tekst)
{
    if (i >= 0 && i < panele_.size())
        panele_[i].tekst->setText(tekst);
}

QString TPasekStatusu::podpowiedz(int i) const
{
    return i >= 0 && i < panele_.size() ? panele_[i].ramka->toolTip() : QString();
}

void TPasekStatusu::ustawPodpowiedz(int i, const QString& podpowiedz)
{
    if (i < 0 || i >= panele_.size())
        return;
    panele_[i].ramka->setToolTip(podpowiedz);
    // The hint goes on the frame, so it shows wherever the panel is hovered; while the text is
    // shortened, TEtykietaPaska shows the whole text instead.
    panele_[i].ramka->setStatusTip(podpowiedz);
}

void TPasekStatusu::ustawIkone(int i, const QIcon& ikona)
{
    if (i < 0 || i >= panele_.size())
        return;
    // A 16x16 pixmap in normal mode, the label's fixed size.
    panele_[i].ikona->setPixmap(ikona.pixmap(16, 16, QIcon::Normal));
    // A null icon hides the label and gives its room back to the text.
    panele_[i].ikona->setVisible(!ikona.isNull());
}

void TPasekStatusu::ustawMinimalnaSzerokosc(int i, int szerokosc)
{
    if (i >= 0 && i < panele_.size())
        panele_[i].ramka->setMinimumWidth(szerokosc);
}

// Panel i gets stretch 1 and all others 0; an index out of range leaves every panel unstretched.
void TPasekStatusu::ustawRozciagany(int i)
{
    for (int j = 0; j < panele_.size(); ++j)
        uklad_->setStretch(j, j == i ? 1 : 0);
}

// Applies to every panel's text at once.
void TPasekStatusu::ustawPogrubienie(bool pogrubiony)
{
    for (const Panel& p : std::as_const(panele_)) {
        QFont f = p.tekst->font();
        f.setBold(pogrubiony);
        p.tekst->setFont(f);
    }
}

bool TPasekStatusu::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    // A release on one of the frames emits that panel's index; the event is not consumed and goes
    // on to the frame.
    if (zdarzenie->type() == QEvent::MouseButtonRelease)
        for (int i = 0; i < panele_.size(); ++i)
            if (panele_[i].ramka == obiekt)
                emit kliknietoPanel(i);
    return QFrame::eventFilter(obiekt, zdarzenie);
}

// Fixed at 256 wide: a title strip named <nazwa>Tytul with a bold label and an 18x18 close button
// named <nazwa>Close, then a content layout that callers fill through zawartosc().
TPanelNarzedzi::TPanelNarzedzi(const QString& nazwa, const QString& tytul, QWidget* rodzic) : QFrame(rodzic)
{
    setObjectName(nazwa);
    setFrameShape(QFrame::StyledPanel);
    setFixedWidth(256);
    auto* uklad = new QVBoxLayout(this);
    // Only the bottom margin is set, so the title strip runs to the panel's edges; the content
    // gets side margins of 8 from zawartosc_.
    uklad->setContentsMargins(0, 0, 0, 8);
    uklad->setSpacing(6);
    auto* pasek = new QWidget(this);
    pasek->setObjectName(nazwa + QStringLiteral("Tytul"));
    pasek->setAutoFillBackground(true);
    // The Midlight background sets the title strip off from the panel body.
    pasek->setBackgroundRole(QPalette::Midlight);
    auto* ukladPaska = new QHBoxLayout(pasek);
    ukladPaska->setContentsMargins(8, 3, 3, 3);
    tytul_ = new QLabel(tytul, pasek);
    QFont f = tytul_->font();
    f.setBold(true);
    tytul_->setFont(f);
    zamknij_ = new QToolButton(pasek);
    zamknij_->setObjectName(nazwa + QStringLiteral("Close"));
    zamknij_->setAutoRaise(true);
    zamknij_->setIcon(QIcon(QStringLiteral(":/ikony/zamknij.svg")));
    zamknij_->setIconSize(QSize(10, 10));
    zamknij_->setFixedSize(18, 18);
    zamknij_->setToolTip(QStringLiteral("Zamknij"));
    zamknij_->setStatusTip(QStringLiteral("Zamknij"));
    ukladPaska->addWidget(tytul_, 1);
    ukladPaska->addWidget(zamknij_);
    uklad->addWidget(pasek);
    // Made without a parent; addLayout then gives it to the panel's layout, which owns it.
    zawartosc_ = new QVBoxLayout();
    zawartosc_->setContentsMargins(8, 0, 8, 0);
    zawartosc_->setSpacing(6);
    uklad->addLayout(zawartosc_);
}

QString TPanelNarzedzi::tytul() const
{
    return tytul_->text();
}

void TPanelNarzedzi::ustawTytul(const QString& tytul)
{
    tytul_->setText(tytul);
}

// Opaque paint: paintEvent covers every pixel of the exposed rectangle, so Qt need not clear it
// first. Mouse tracking lets myszRuch fire with no button held.
TObrazRoboczy::TObrazRoboczy(QWidget* rodzic) : QWidget(rodzic)
{
    setObjectName(QStringLiteral("Image1"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void TObrazRoboczy::ustawEkran(const EkranRoboczy* ekran, std::function<void(const QRect&)> przygotuj)
{
    // The renderer is not owned; update() repaints with it at once.
    ekran_ = ekran;
    przygotuj_ = std::move(przygotuj);
    update();
}

void TObrazRoboczy::ustawRozmiar(const QSize& rozmiar)
{
    // Clamped to at least 1x1; setFixedSize is called only when the size really changes.
    rozmiar_ = rozmiar.expandedTo(QSize(1, 1));
    if (size() != rozmiar_)
        setFixedSize(rozmiar_);
}

void TObrazRoboczy::odswiez(const QRect& obszar)
{
    // An empty area means the whole widget, which is also what the default argument gives.
    if (obszar.isEmpty())
        update();
    else
        update(obszar);
}

QRect TObrazRoboczy::widoczny() const
{
    const QWidget* okno = parentWidget();
    // The parent's rectangle is moved into this widget's coordinates and cut to it. Example: at
    // pos (-100,-40) inside a 300x200 parent, the visible part is x 100, y 40, 300x200, clipped to
    // the picture.
    return okno ? okno->rect().translated(-pos()) & rect() : rect();
}

void TObrazRoboczy::paintEvent(QPaintEvent* zdarzenie)
{
    // The renderer is first asked to hold the visible part, so ekran_->widoczny() below already
    // covers it.
    if (przygotuj_)
        przygotuj_(widoczny());
    QPainter p(this);
    const QRect r = zdarzenie->rect();
    // The part of the exposed rectangle that the renderer can draw; empty when there is no
    // renderer.
    const QRect trzymany = ekran_ ? ekran_->widoczny() & r : QRect();
    // What the renderer does not hold (no document yet, a window closing) shows the window's colour.
    if (trzymany != r)
        for (const QRect& reszta : QRegion(r).subtracted(QRegion(trzymany)))
            p.fillRect(reszta, palette().color(QPalette::Window));
    // Order: picture, overlay, selection, cursor, so the cursor frame lies on top.
    if (ekran_)
        ekran_->Pokaz(p, r);
    if (nakladka)
        nakladka(p, r);
    // Shapes painted through their parent are drawn only when shown and touching the exposed
    // rectangle; isVisibleTo also counts hidden ancestors up to this widget.
    if (zaznaczenie && zaznaczenie->isVisibleTo(this) && zaznaczenie->geometry().intersects(r))
        RysujZaznaczenie(p, zaznaczenie->geometry());
    if (kursor && kursor->isVisibleTo(this) && kursor->geometry().intersects(r))
        RysujRamkeKursora(p, kursor->geometry());
}

// Transparent to the mouse, so presses go to the picture under it; with no system background, only
// what paintEvent draws covers the picture.
TKsztalt::TKsztalt(const QString& nazwa, QWidget* rodzic) : QWidget(rodzic)
{
    setObjectName(nazwa);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

bool TKsztalt::event(QEvent* zdarzenie)
{
    // The picture under a shape it paints must follow the shape's moves and blinking.
    if (rysujeRodzic && parentWidget()) {
        // Each case repaints the parent where the shape was and where it is now: Show and Hide
        // repaint the current rectangle, Move repaints the old position at the current size, and
        // Resize repaints the old size at the current position.
        switch (zdarzenie->type()) {
        case QEvent::Show:
        case QEvent::Hide:
            parentWidget()->update(geometry());
            break;
        case QEvent::Move:
            parentWidget()->update(QRect(static_cast<QMoveEvent*>(zdarzenie)->oldPos(), size()));
            parentWidget()->update(geometry());
            break;
        case QEvent::Resize:
            parentWidget()->update(QRect(pos(), static_cast<QResizeEvent*>(zdarzenie)->oldSize()));
            parentWidget()->update(geometry());
            break;
        default:
            break;
        }
    }
    return QWidget::event(zdarzenie);
}

void TKsztalt::paintEvent(QPaintEvent*)
{
    // The picture paints such a shape itself, through RysujZaznaczenie or RysujRamkeKursora; this
    // widget stays empty.
    if (rysujeRodzic)
        return;
    QPainter p(this);
    // An invalid fill colour (the default) leaves the inside see-through.
    if (kolorPedzla.isValid())
        p.fillRect(rect(), kolorPedzla);
    // A width of 0 or less draws no outline.
    if (gruboscPiora > 0) {
        QPen pioro(kolorPiora, gruboscPiora, stylPiora);
        pioro.setJoinStyle(Qt::MiterJoin);
        p.setPen(pioro);
        p.setBrush(Qt::NoBrush);
        // Pulled in by half the pen width so the stroke lies wholly inside the widget. Example:
        // width 3 on a 20x10 widget draws from (1.5,1.5) to (18.5,8.5).
        const qreal pol = gruboscPiora / 2.0;
        p.drawRect(QRectF(rect()).adjusted(pol, pol, -pol, -pol));
    }
}

TRamkaFokusu::TRamkaFokusu(QWidget* rodzic) : QWidget(rodzic)
{
    setObjectName(QStringLiteral("ShapeFocus"));
    // The 2-pixel margin keeps the inner widget clear of the frame drawn around it.
    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(2, 2, 2, 2);
}

void TRamkaFokusu::ustawWnetrze(QWidget* wnetrze)
{
    layout()->addWidget(wnetrze);
}

void TRamkaFokusu::ustawKolor(const QColor& kolor)
{
    kolor_ = kolor;
    update();
}

void TRamkaFokusu::ustawWidoczna(bool widoczna)
{
    widoczna_ = widoczna;
    update();
}

void TRamkaFokusu::paintEvent(QPaintEvent*)
{
    // When hidden, nothing is drawn, but the margin stays, so the inner widget does not move when
    // the frame appears.
    if (!widoczna_)
        return;
    QPainter p(this);
    p.setPen(QPen(kolor_, 2));
    // A 2-pixel pen centred on a rectangle pulled in by 1 covers the two outer pixels of each
    // edge, which is exactly the margin left by the layout.
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

// Height-for-width makes layouts ask heightForWidth, which gives a wrapped caption its lines;
// since hitButton takes the whole rectangle, a click on any of those lines toggles the box.
TPoleWyboru::TPoleWyboru(const QString& tekst, QWidget* rodzic) : QCheckBox(tekst, rodzic)
{
    QSizePolicy zasady(QSizePolicy::Preferred, QSizePolicy::Preferred);
    zasady.setHeightForWidth(true);
    setSizePolicy(zasady);
}

// The caption's left offset: the indicator width plus the style's gap between the indicator and
// the label.
int TPoleWyboru::wciecie() const
{
    QStyleOptionButton opcja;
    initStyleOption(&opcja);
    return style()->pixelMetric(QStyle::PM_IndicatorWidth, &opcja, this)
         + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &opcja, this);
}

int TPoleWyboru::heightForWidth(int szerokosc) const
{
    // Measured word-wrapped in the width left after the indicator, at least 1 pixel, inside a box
    // 10000 high so that no line is cut off.
    const QRect tekst = fontMetrics().boundingRect(QRect(0, 0, std::max(1, szerokosc - wciecie()), 10000),
                                                   Qt::TextWordWrap, text());
    // At least the indicator's height, plus 2: one pixel for the top offset used in paintEvent and
    // one below.
    return std::max(tekst.height(), style()->pixelMetric(QStyle::PM_IndicatorHeight)) + 2;
}

QSize TPoleWyboru::sizeHint() const
{
    // 240 equals a tool panel's fixed 256 less the content margins of 8 on each side.
    const int szerokosc = 240;
    return QSize(szerokosc, heightForWidth(szerokosc));
}

void TPoleWyboru::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QStyleOptionButton opcja;
    initStyleOption(&opcja);
    // The style draws only the indicator; the caption is drawn below with word wrapping, which
    // QCheckBox's own painting does not do.
    opcja.text.clear();
    const int wysokoscZnacznika = style()->pixelMetric(QStyle::PM_IndicatorHeight, &opcja, this);
    // The indicator is centred on the first text line and moved 1 pixel down, like the text.
    // Example: font height 16 and indicator 13 give y = 1 + 1 = 2.
    opcja.rect = QRect(0, (fontMetrics().height() - wysokoscZnacznika) / 2 + 1,
                       style()->pixelMetric(QStyle::PM_IndicatorWidth, &opcja, this), wysokoscZnacznika);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opcja, &p, this);
    // The colour group is chosen by hand from the enabled state, since drawText itself ignores it.
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(rect().adjusted(wciecie(), 1, 0, 0), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text());
}

// Each returned function has its own shared flag, so copies of it act as one: only the first real
// key press counts, and later presses do nothing.
std::function<bool(QEvent*)> ZdejmijPrzyPierwszymKlawiszu(TPasekStatusu* pasek, int panel, const QString& tekst)
{
    return [pasek, panel, tekst, czeka = std::make_shared<bool>(true)](QEvent* z) {
        if (*czeka && z->type() == QEvent::KeyPress && !SamModyfikator(z)) {
            *czeka = false;
            // The panel is cleared only if it still shows the message; a text set in the meantime
            // stays.
            if (pasek->tekst(panel) == tekst)
                pasek->ustawTekst(panel, QString());
        }
        // Always false: the key goes on to the receiver as usual.
        return false;
    };
}
