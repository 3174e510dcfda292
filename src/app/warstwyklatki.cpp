// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/warstwyklatki.h"

#include "app/kontrolki.h"
#include "app/polecenia/klatki.h"
#include "app/polecenia/warstwy.h"
#include "app/uslugi/uchwytsesji.h"
#include "app/uslugi/uslugi.h"
#include "editing/klatki.h"
#include "base/listanazw.h"

#include <QAbstractButton>
#include <QAction>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QToolTip>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QLinearGradient>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Rows on the button-face colour; the current layer's row a gradient from pale yellow to orange
// between two brown lines, instead of the style's selection. The in-place editor opens only when
// `mozna` allows it, which also tells the user why not.
class TWygladWarstwy : public QStyledItemDelegate {
public:
    // The check is stored and asked on every edit request, so any refusal message appears when the
    // user double-clicks or presses the edit key.
    TWygladWarstwy(std::function<bool()> mozna, QObject* rodzic) : QStyledItemDelegate(rodzic), mozna_(std::move(mozna)) {}

    QWidget* createEditor(QWidget* rodzic, const QStyleOptionViewItem& opcje, const QModelIndex& indeks) const override
    {
        // With no editor the cell stays as it is; the check has already shown the reason.
        if (!mozna_())
            return nullptr;
        return QStyledItemDelegate::createEditor(rodzic, opcje, indeks);
    }

    void paint(QPainter* p, const QStyleOptionViewItem& opcje, const QModelIndex& indeks) const override
    {
        const QRect r = opcje.rect;
        // The gradient runs from the row's top edge to its bottom edge, and the two brown lines
        // lie on those same edges.
        if (opcje.state & QStyle::State_Selected) {
            QLinearGradient g(r.topLeft(), r.bottomLeft());
            g.setColorAt(0, QColor(251, 233, 157));
            g.setColorAt(1, QColor(241, 156, 72));
            p->fillRect(r, g);
            p->setPen(QColor(162, 93, 29));
            p->drawLine(r.topLeft(), r.topRight());
            p->drawLine(r.bottomLeft(), r.bottomRight());
        } else {
            p->fillRect(r, opcje.palette.button());
        }
        // The base paint gets a copy with no selection or focus state, so the style adds no
        // highlight or focus frame over the background just filled. The text colour is the model's
        // foreground where it gives one, else the button-text colour that suits the button-face
        // rows.
        QStyleOptionViewItem bez = opcje;
        bez.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        bez.palette.setColor(QPalette::Text, indeks.data(Qt::ForegroundRole).isValid()
                                                 ? indeks.data(Qt::ForegroundRole).value<QColor>()
                                                 : opcje.palette.color(QPalette::ButtonText));
        QStyledItemDelegate::paint(p, bez, indeks);
    }

    // A name too long for its cell is shown elided; its hint is the whole name. The icons keep
    // the model's hints.
    bool helpEvent(QHelpEvent* z, QAbstractItemView* widok, const QStyleOptionViewItem& opcje, const QModelIndex& indeks) override
    {
        // Other events and the icon columns get the default handling, which shows the model's
        // tooltip.
        if (z->type() != QEvent::ToolTip || indeks.column() != ModelWarstw::KolumnaNazwa)
            return QStyledItemDelegate::helpEvent(z, widok, opcje, indeks);
        QStyleOptionViewItem o = opcje;
        initStyleOption(&o, indeks);
        const QStyle* styl = widok->style();
        const QRect tekst = styl->subElementRect(QStyle::SE_ItemViewItemText, &o, widok);
        // The style's own margin around the text, as it elides.
        const int margines = styl->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widok) + 1;
        // For example, with a 100-pixel text rectangle and a margin of 2, a name wider than 96
        // pixels counts as elided and gets the full name as its tooltip, tied to the row's
        // rectangle.
        if (QFontMetrics(o.font).horizontalAdvance(o.text) > tekst.width() - 2 * margines) {
            QToolTip::showText(z->globalPos(), o.text, widok->viewport(), opcje.rect);
        } else {
            QToolTip::hideText();
        }
        // True marks the event handled in both branches, so the view adds no tooltip of its own
        // for the name column.
        return true;
    }

private:
    std::function<bool()> mozna_;
};

}  // namespace

// podglad_ reads the clock through zegar on each call, so a clock a test puts in zegar after
// construction is the one used.
TWarstwyKlatki::TWarstwyKlatki(Uslugi& uslugi, const KontrolkiWarstwKlatek& kontrolki, QWidget* okno)
    : QObject(okno), u_(uslugi), k_(kontrolki), podglad_([this] { return zegar(); })
{
    setObjectName(QStringLiteral("WarstwyKlatki"));
    // The default clock starts on its first reading; the shared pointer lets every copy of the
    // std::function share one timer.
    zegar = [czas = std::make_shared<QElapsedTimer>()] {
        if (!czas->isValid())
            czas->start();
        return std::int64_t(czas->elapsed());
    };

    // The layer list.
    model_.UstawIkony(Ikona("oko_otwarte"), Ikona("oko_zamkniete"), Ikona("klodka_otwarta"), Ikona("klodka_zamknieta"));
    model_.przelacz = [this](int warstwa, int kolumna) {
        // A click on the icon of a row that is not current makes it current first.
        SesjaEdycji& s = u_.sesja.sesja();
        if (warstwa != s.stan().aktualnaWarstwa)
            s.ZmienStan([warstwa](StanEdycji& st) { st.aktualnaWarstwa = warstwa; });
        // The second argument is true for the visibility column and false for any other column;
        // the toggle's result is passed back to the model.
        return PrzelaczWarstwe(u_, kolumna == ModelWarstw::KolumnaWidocznosc);
    };
    model_.zmienNazwe = [this](int warstwa, const QString& tekst) {
        // The && means ZmienNazweWarstwy is never called when MoznaZmienicNazwe refuses.
        return MoznaZmienicNazwe() && ::ZmienNazweWarstwy(u_, warstwa, tekst);
    };
    QTreeView* lista = k_.lista;
    lista->setModel(&model_);
    // Only the name column is editable; the delegate refuses the editor where renaming is refused.
    lista->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    lista->setIconSize(QSize(16, 16));
    // The delegate is parented to the list, so the list deletes it.
    lista->setItemDelegate(new TWygladWarstwy([this] { return MoznaZmienicNazwe(); }, lista));
    QHeaderView* naglowek = lista->header();
    naglowek->setStretchLastSection(true);
    naglowek->setMinimumSectionSize(20);
    // Both icon columns are fixed at 32 pixels, and the last section stretches over the rest of
    // the width.
    for (int kolumna : {ModelWarstw::KolumnaWidocznosc, ModelWarstw::KolumnaBlokada}) {
        naglowek->setSectionResizeMode(kolumna, QHeaderView::Fixed);
        naglowek->resizeSection(kolumna, 32);
    }
    // Selection changes reach the session only while listaAktywna_ is true.
    connect(lista->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TWarstwyKlatki::ZmienionoZaznaczenie);
    connect(lista, &QTreeView::clicked, this, &TWarstwyKlatki::Kliknieto);

    // The frame panel's time field.
    k_.czasOK->setEnabled(true);
    // The button and the Return key share one handler, which passes the field's current text to
    // the command.
    const auto czasOK = [this] { UstawCzasKlatki(u_, k_.czas->text()); };
    connect(k_.czasOK, &QPushButton::clicked, this, czasOK);
    connect(k_.czas, &QLineEdit::returnPressed, this, czasOK);

    // The preview: its button under the frame panel's buttons, its timer, and everything that stops it.
    gPodglad_ = new QToolButton(k_.panelKlatek);
    gPodglad_->setObjectName(QStringLiteral("GPodgladAnimacji"));
    gPodglad_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    gPodglad_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Without a content layout the button is still created but is not placed.
    if (QLayout* l = k_.panelKlatek->zawartosc())
        l->addWidget(gPodglad_);
    connect(gPodglad_, &QToolButton::clicked, this, &TWarstwyKlatki::PrzelaczPodglad);
    // The timer is single-shot: each Tik restarts it for the time left to the next frame change,
    // not at a fixed rate.
    timerPodgladu_ = new QTimer(this);
    timerPodgladu_->setObjectName(QStringLiteral("TimerPodgladu"));
    timerPodgladu_->setSingleShot(true);
    connect(timerPodgladu_, &QTimer::timeout, this, &TWarstwyKlatki::Tik);
    // Connected before the window's own handlers, so a command finds the preview stopped.
    for (QAction* a : okno->findChildren<QAction*>())
        if (a != k_.podglad)
            connect(a, &QAction::triggered, this, &TWarstwyKlatki::ZatrzymajPodglad);
    for (QAbstractButton* b : okno->findChildren<QAbstractButton*>())
        if (b != gPodglad_)
            connect(b, &QAbstractButton::clicked, this, &TWarstwyKlatki::ZatrzymajPodglad);
    UstawPodpisPodgladu();

    connect(&u_.sesja, &UchwytSesji::zmieniono, this, &TWarstwyKlatki::PoZmianie);
    // A new session stops the preview before the rebuild, and the rebuild gives the model the new
    // document.
    connect(&u_.sesja, &UchwytSesji::zamieniona, this, [this] {
        ZatrzymajPodglad();
        Przebuduj(true);
    });
    Przebuduj(true);
}

void TWarstwyKlatki::PoZmianie(const ZmianySesji& z)
{
    // Any change to the document stops the preview, and so does any step undone or redone.
    if (z.dokumentu() || z.historia)
        ZatrzymajPodglad();
    // A frame change rebuilds the list, the buttons and the frame panel in full, so none of the
    // steps below is needed.
    if ((z.stan & CzescStanu::Klatka) || !z.klatki.empty()) {
        Przebuduj();
        return;
    }
    if (!z.warstwy.empty()) {
        // While the model applies changes, its selection signals must not write a layer back into
        // the session.
        listaAktywna_ = false;
        // Only changes to the frame the list shows are applied; changes to other frames are
        // ignored here.
        for (const ZmianaWarstw& w : z.warstwy)
            if (w.klatka == model_.klatka())
                model_.Zastosuj(w);
        const kvklatka* k = u_.sesja.sesja().dokument().klatka(model_.klatka());
        // The list must hold the stack as it is; anything it could not follow rebuilds it.
        if (!k || model_.rowCount() != k->liczbaWarstw())
            Przebuduj();
        listaAktywna_ = true;
    }
    // The highlight and the buttons follow the current layer after any layer change or a change to
    // the current-layer state.
    if (!z.warstwy.empty() || (z.stan & CzescStanu::Warstwa)) {
        listaAktywna_ = false;
        model_.UstawAktualnaWarstwe(u_.sesja.sesja().stan().aktualnaWarstwa);
        ZaznaczAktualna();
        listaAktywna_ = true;
        // This runs after listaAktywna_ is restored; it reads only the model and the session.
        UstawPrzyciskiWarstw();
    }
}

void TWarstwyKlatki::Przebuduj(bool nowaSesja)
{
    const SesjaEdycji& s = u_.sesja.sesja();
    listaAktywna_ = false;
    // Only a new session hands the model another document; otherwise the model just moves to the
    // current frame and layer.
    if (nowaSesja)
        model_.UstawDokument(&s.dokument(), s.stan().aktualnaKlatka, s.stan().aktualnaWarstwa);
    else
        model_.UstawKlatke(s.stan().aktualnaKlatka, s.stan().aktualnaWarstwa);
    ZaznaczAktualna();
    listaAktywna_ = true;
    UstawPrzyciskiWarstw();
    OdswiezKlatki();
}

void TWarstwyKlatki::ZaznaczAktualna()
{
    QTreeView* lista = k_.lista;
    const QModelIndex i = model_.IndeksWarstwy(u_.sesja.sesja().stan().aktualnaWarstwa, ModelWarstw::KolumnaNazwa);
    // When the current layer has no row, the selection is cleared so that no stale row stays
    // highlighted.
    if (!i.isValid()) {
        lista->selectionModel()->clearSelection();
        return;
    }
    QItemSelectionModel* zaznaczenie = lista->selectionModel();
    // Going to a frame usually leaves the highlight where it was.
    if (zaznaczenie->currentIndex() == i && zaznaczenie->isRowSelected(i.row()))
        return;
    // Selecting whole rows keeps the painted highlight across every column, and scrollTo brings
    // the row into view.
    zaznaczenie->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    lista->scrollTo(i);
}

void TWarstwyKlatki::UstawPrzyciskiWarstw()
{
    const SesjaEdycji& s = u_.sesja.sesja();
    const int n = model_.rowCount();
    const int r = model_.WierszWarstwy(s.stan().aktualnaWarstwa);
    // Row 0 is the top row. For example, with n = 3 and r = 0 the up buttons are off and the down
    // ones are on; with r = 2 it is the reverse.
    k_.wyzej->setEnabled(r > 0);
    k_.naGore->setEnabled(r > 0);
    k_.nizej->setEnabled(r < n - 1);
    k_.naDol->setEnabled(r < n - 1);
    // A locked layer cannot be deleted (it moves, though), nor can the last one.
    const kvwarstwa* aktualna = s.dokument().warstwa(model_.klatka(), s.stan().aktualnaWarstwa);
    // When no current layer is found, the lock is not considered and only the count decides.
    k_.usun->setEnabled(n != 1 && !(aktualna && aktualna->zablokowana));
}

void TWarstwyKlatki::OdswiezKlatki()
{
    const SesjaEdycji& s = u_.sesja.sesja();
    const std::int32_t a = s.stan().aktualnaKlatka;
    const kvklatka* k = s.dokument().klatka(a);
    // Unchanged texts are left alone: setting one lays the text out again.
    const QString numer = OpisKlatki(s.dokument(), KlatkaNaEkranie());
    const QString czas = k ? QString::number(k->czas) : QString();
    if (k_.numer->text() != numer)
        k_.numer->setText(numer);
    if (k_.czas->text() != czas)
        k_.czas->setText(czas);
    // For example, with 7 frames and a = 6 the later buttons are off; with a = 0 the earlier ones
    // are off.
    for (QToolButton* b : k_.wczesniejsze)
        b->setEnabled(a > 0);
    for (QToolButton* b : k_.pozniejsze)
        b->setEnabled(a < s.dokument().liczbaKlatek() - 1);
}

void TWarstwyKlatki::ZmienionoZaznaczenie()
{
    if (!listaAktywna_)
        return;
    const QModelIndexList wiersze = k_.lista->selectionModel()->selectedRows();
    if (wiersze.isEmpty())
        return;
    // Only the first selected row counts.
    const int warstwa = model_.WarstwaWiersza(wiersze.front().row());
    SesjaEdycji& s = u_.sesja.sesja();
    // A click on the row that is already current makes no ZmienStan call.
    if (warstwa != s.stan().aktualnaWarstwa)
        s.ZmienStan([warstwa](StanEdycji& st) { st.aktualnaWarstwa = warstwa; });
    UstawPrzyciskiWarstw();
}

void TWarstwyKlatki::Kliknieto(const QModelIndex& indeks)
{
    // Clicks on icon columns toggle through the model; a click on the name column only selects.
    if (indeks.isValid() && indeks.column() != ModelWarstw::KolumnaNazwa)
        model_.Przelacz(indeks);
    // The viewport is repainted after every click so that toggled icons show at once.
    k_.lista->viewport()->update();
}

bool TWarstwyKlatki::MoznaZmienicNazwe()
{
    // MoznaZmieniac shows its own refusal messages; the floating-block case adds a separate
    // message.
    if (!MoznaZmieniac(u_))
        return false;
    if (u_.sesja.sesja().stan().wklejanie()) {
        u_.komunikaty.Komunikat(QStringLiteral("trwa_ustawianie_obiektu"));
        return false;
    }
    return true;
}

void TWarstwyKlatki::ZastosujJezyk(const ListaNazw& teksty)
{
    // Only a pointer is kept, so the caller's list must outlive this object.
    teksty_ = &teksty;
    model_.UstawJezyk(&teksty);
    UstawPodpisPodgladu();
}

// ---- Preview ----

std::int32_t TWarstwyKlatki::KlatkaNaEkranie() const
{
    // -1 means the preview shows no frame of its own.
    return klatkaPodgladu_ >= 0 ? klatkaPodgladu_ : u_.sesja.sesja().stan().aktualnaKlatka;
}

void TWarstwyKlatki::PrzelaczPodglad()
{
    if (podglad_.trwa()) {
        ZatrzymajPodglad();
        return;
    }
    const SesjaEdycji& s = u_.sesja.sesja();
    // Play is refused while a block floats or a fill is armed; stop, as the branch above, is
    // always allowed.
    if (s.stan().wklejanie() || s.stan().wypelnianie) {
        u_.komunikaty.Komunikat(s.stan().wklejanie() ? QStringLiteral("trwa_ustawianie_obiektu") : QStringLiteral("trwa_floodfill"));
        return;
    }
    std::vector<std::int32_t> czasy;
    // One time for each frame in document order; each frame index in range is expected to exist.
    for (std::int32_t i = 0; i < s.dokument().liczbaKlatek(); ++i)
        czasy.push_back(s.dokument().klatka(i)->czas);
    podglad_.Start(czasy, s.stan().aktualnaKlatka);
    // Resetting to -1 makes the first Tik treat any frame as new, so it emits and shows the frame
    // even when that frame is the current one.
    klatkaPodgladu_ = -1;
    UstawPodpisPodgladu();
    Tik();
}

void TWarstwyKlatki::Tik()
{
    if (!podglad_.trwa())
        return;
    const std::int32_t k = podglad_.KlatkaTeraz();
    // The workspace and the number are updated only when the frame really changes, not on every
    // tick.
    if (k != klatkaPodgladu_) {
        klatkaPodgladu_ = k;
        emit klatkaNaEkranieZmieniona();
        k_.numer->setText(OpisKlatki(u_.sesja.sesja().dokument(), k));
    }
    // A zero or negative wait becomes 1 ms, and very long waits are capped at 2^30 so the value
    // fits an int; for example, DoZmiany() = 0 gives 1.
    timerPodgladu_->start(int(std::clamp<std::int64_t>(podglad_.DoZmiany(), 1, 1 << 30)));
}

void TWarstwyKlatki::ZatrzymajPodglad()
{
    // Stopping an idle preview does nothing, so the many button and action connections cost
    // nothing when the preview is not running.
    if (!podglad_.trwa())
        return;
    podglad_.Stop();
    timerPodgladu_->stop();
    klatkaPodgladu_ = -1;
    UstawPodpisPodgladu();
    // The signal makes the workspace draw the current frame again, and OdswiezKlatki puts back the
    // number that Tik replaced.
    emit klatkaNaEkranieZmieniona();
    OdswiezKlatki();
}

void TWarstwyKlatki::UstawPodpisPodgladu()
{
    const bool trwa = podglad_.trwa();
    // Before ZastosujJezyk sets teksty_, every text is empty.
    const auto tekst = [this](const char* klucz) { return teksty_ ? teksty_->wartosc(QString::fromLatin1(klucz)) : QString(); };
    const QString podpis = tekst(trwa ? "podglad_stop" : "podglad_start");
    const QString podpowiedz = tekst("podglad_podpowiedz");
    const QIcon ikona = gPodglad_->style()->standardIcon(trwa ? QStyle::SP_MediaStop : QStyle::SP_MediaPlay);
    if (QAction* a = k_.podglad) {
        // An empty caption leaves the action's existing text, but the button is given the empty
        // text as it is.
        if (!podpis.isEmpty())
            a->setText(podpis);
        a->setToolTip(podpowiedz);
        a->setStatusTip(podpowiedz);
        a->setIcon(ikona);
    }
    gPodglad_->setText(podpis);
    gPodglad_->setIcon(ikona);
    Podpowiedz(gPodglad_, podpowiedz);
}
