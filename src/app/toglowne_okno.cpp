// SPDX-License-Identifier: GPL-3.0-or-later
// The window around the work: its size and place across runs, room for the status bar, nothing
// of a closed dialog left behind, unmistakable check marks, the first-start hint.
#include "app/filtrzdarzen.h"
#include "app/kontrolki.h"
#include "app/menuglowne.h"
#include "app/toglowne.h"
#include "app/toskroty.h"
#include "app/warstwyklatki.h"
#include "settings/polozenieokna.h"
#include "text/plikjezyka.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>

namespace {

// Set once the first-start hint has been shown.
const QString KLUCZ_WSKAZOWKI = QStringLiteral("wskazowka_startowa");

}  // namespace

void TOGlowne::PodlaczOkno()
{
    // A key on the workspace (a modifier alone is none: Ctrl+Return stops the preview as a shortcut)
    // or a press on the picture stops the preview. Installed after the window's own key and mouse
    // filters, so it runs before them and sees the keys they consume.
    const auto zatrzymaj = [this](QEvent* z) {
        if ((z->type() == QEvent::KeyPress && !SamModyfikator(z)) || z->type() == QEvent::MouseButtonPress)
            warstwyKlatki_->ZatrzymajPodglad();
        return false;
    };
    Filtruj(Edit1, zatrzymaj);
    Filtruj(Image1, zatrzymaj);

    // A checked item with a picture shows only a framed picture in the menu: the mark alone says it.
    using R = PozycjaMenu::Rodzaj;
    for (const PozycjaMenu& p : PozycjeMenu())
        if (p.rodzaj == R::Znacznik || p.rodzaj == R::Radio)
            if (QAction* a = Akcja(QString::fromUtf8(p.nazwa)))
                a->setIconVisibleInMenu(false);

    // Panels 6-8 keep room for their longest usual texts: the layer with no name, the longest
    // colour name, a key with Shift and the reverse marker. Longer texts are shortened with "…".
    const QFontMetrics miary(Status->panel(6)->font());
    const int obramowanie = 16 + 4 + 8 + 2 * Status->panel(6)->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 4;
    int kolor = 0;
    for (const QString& n : std::as_const(nazwyKolorow_))
        kolor = std::max(kolor, miary.horizontalAdvance(QStringLiteral("  ") + n + QStringLiteral("  ")));
    Status->ustawMinimalnaSzerokosc(6, obramowanie + miary.horizontalAdvance(QStringLiteral("(bez nazwy)")));
    Status->ustawMinimalnaSzerokosc(7, obramowanie + kolor);
    Status->ustawMinimalnaSzerokosc(8, obramowanie + miary.horizontalAdvance(QStringLiteral("Shift + '/?' + (N)  ")));

    // When a dialog closes, its completer lists close with it (a list left open grabs the keys)
    // and the keyboard goes back to the workspace.
    auto filtr = std::make_unique<TFiltrZdarzen>([this](QObject* obiekt, QEvent* z) {
        if (z->type() != QEvent::Hide)
            return false;
        auto* dialog = qobject_cast<QDialog*>(obiekt);
        if (!dialog || !dialog->isWindow())
            return false;
        for (QCompleter* c : dialog->findChildren<QCompleter*>())
            if (c->popup()->isVisible())
                c->popup()->hide();
        QTimer::singleShot(0, this, [this] {
            if (zamykanie_ || !isVisible() || QApplication::activeModalWidget() || QApplication::activePopupWidget())
                return;
            // A closed dialog still counted active would keep the keys: the window takes them back.
            if (const QWidget* aktywne = QApplication::activeWindow(); !aktywne || !aktywne->isVisible())
                activateWindow();
            Edit1->setFocus();
        });
        return false;
    });
    qApp->installEventFilter(filtr.get());
    filtryZdarzen_.push_back(std::move(filtr));
}

QSize TOGlowne::DomyslnyRozmiarOkna() const
{
    WidokEkranu widok = widok_.widok();
    widok.wielkoscZnaku = 16;
    widok.ramka = true;
    widok.siatka = false;
    const QSize obraz = GeometriaEkranu(40, 25, widok).rozmiar();
    const QMargins m = ShapeFocus->layout() ? ShapeFocus->layout()->contentsMargins() : QMargins();
    // A few pixels to spare, so no scroll bar appears for a rounding.
    const int zapas = 4;
    const int obszar = std::max(obraz.width() + m.left() + m.right() + zapas, Status->sizeHint().width());
    const int szerokosc = PanelLewy->width() + obszar + Tools->width();
    const int wysokosc = menuBar()->sizeHint().height() + PanelTop->height() + obraz.height() + m.top() + m.bottom()
        + zapas + Status->sizeHint().height() + Status2->sizeHint().height() + PanelDol->height();
    return QSize(szerokosc, wysokosc).expandedTo(minimumSize());
}

void TOGlowne::PoStarcie()
{
    QList<QRect> ekrany;
    for (const QScreen* s : QGuiApplication::screens())
        ekrany.append(s->availableGeometry());
    const std::optional<QRect> zapamietane = CzytajPolozenieOkna(ustawienia_.lista());
    // The place is the one to come back to from a maximised window, which stays maximised.
    const Qt::WindowStates stan = windowState();
    if (const std::optional<QRect> r = zapamietane ? DopasujPolozenieOkna(*zapamietane, ekrany) : std::nullopt) {
        setGeometry(*r);
        setWindowState(stan);
    } else {
        QSize rozmiar = DomyslnyRozmiarOkna();
        if (!ekrany.isEmpty())
            rozmiar = rozmiar.boundedTo(ekrany.first().size() - QSize(0, 30)).expandedTo(minimumSize());
        resize(rozmiar);
        if (!ekrany.isEmpty()) {
            QRect r = geometry();
            r.moveCenter(ekrany.first().center());
            move(r.topLeft());
        }
    }

    // At the first start nothing else tells that typing draws. Shown once the message loop runs,
    // and kept (not aged by the timer) until the first key on the workspace; another message
    // replaces it as usual.
    if (ustawienia_.lista().wartosc(KLUCZ_WSKAZOWKI).isEmpty()) {
        ustawienia_.lista().ustawWartosc(KLUCZ_WSKAZOWKI, QStringLiteral("1"));
        const QString wskazowka = ZlozKomunikat(tekstyJezyka_, QStringLiteral("wskazowka_startowa"), QString(), QString());
        QTimer::singleShot(0, this, [this, wskazowka] {
            Status2->ustawTekst(0, wskazowka);
            wiekKomunikatu_ = -1;
        });
        Filtruj(Edit1, ZdejmijPrzyPierwszymKlawiszu(Status2, 0, wskazowka));
    }
}

void TOGlowne::PrzyZamknieciu()
{
    ZapiszPolozenieOkna(ustawienia_.lista(), isMaximized() || isFullScreen() ? normalGeometry() : geometry());
    if (TOSkroty* okno = TOSkroty::Otwarte())
        okno->close();
}
