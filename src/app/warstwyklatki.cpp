// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/warstwyklatki.h"

#include "app/kontrolki.h"
#include "app/polecenia/klatki.h"
#include "app/polecenia/warstwy.h"
#include "app/toglowne.h"
#include "editing/klatki.h"

#include <QAbstractButton>
#include <QAction>
#include <QElapsedTimer>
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
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A modifier pressed on its own is how a shortcut starts (Ctrl+Return stops the preview), not a
// key on the workspace.
bool SamModyfikator(const QEvent* z)
{
    switch (static_cast<const QKeyEvent*>(z)->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return true;
    default:
        return false;
    }
}

// Rows on the button-face colour; the current layer's row a gradient from pale yellow to orange
// between two brown lines, instead of the style's selection. The in-place editor opens only when
// `mozna` allows it, which also tells the user why not.
class TWygladWarstwy : public QStyledItemDelegate {
public:
    TWygladWarstwy(std::function<bool()> mozna, QObject* rodzic) : QStyledItemDelegate(rodzic), mozna_(std::move(mozna)) {}

    QWidget* createEditor(QWidget* rodzic, const QStyleOptionViewItem& opcje, const QModelIndex& indeks) const override
    {
        if (!mozna_())
            return nullptr;
        return QStyledItemDelegate::createEditor(rodzic, opcje, indeks);
    }

    void paint(QPainter* p, const QStyleOptionViewItem& opcje, const QModelIndex& indeks) const override
    {
        const QRect r = opcje.rect;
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
        QStyleOptionViewItem bez = opcje;
        bez.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        bez.palette.setColor(QPalette::Text, indeks.data(Qt::ForegroundRole).isValid()
                                                 ? indeks.data(Qt::ForegroundRole).value<QColor>()
                                                 : opcje.palette.color(QPalette::ButtonText));
        QStyledItemDelegate::paint(p, bez, indeks);
    }

private:
    std::function<bool()> mozna_;
};

}  // namespace

TWarstwyKlatki::TWarstwyKlatki(TOGlowne& okno)
    : QObject(&okno), okno_(okno), podglad_([this] { return zegar(); })
{
    setObjectName(QStringLiteral("WarstwyKlatki"));
    zegar = [czas = std::make_shared<QElapsedTimer>()] {
        if (!czas->isValid())
            czas->start();
        return std::int64_t(czas->elapsed());
    };

    // The layer list.
    model.UstawIkony(Ikona("oko_otwarte"), Ikona("oko_zamkniete"), Ikona("klodka_otwarta"), Ikona("klodka_zamknieta"));
    model.przelacz = [this](int warstwa, int kolumna) {
        // A click on the icon of a row that is not current makes it current first.
        if (warstwa != okno_.Stan().aktualnaWarstwa) {
            okno_.Stan().aktualnaWarstwa = warstwa;
            model.UstawAktualnaWarstwe(warstwa);
        }
        return PrzelaczWarstwe(okno_, kolumna == ModelWarstw::KolumnaWidocznosc);
    };
    model.zmienNazwe = [this](int warstwa, const QString& tekst) {
        return MoznaZmienicNazwe() && ::ZmienNazweWarstwy(okno_, warstwa, tekst);
    };
    QTreeView* lista = okno_.listawarstwy;
    lista->setModel(&model);
    // Only the name column is editable; the delegate refuses the editor where renaming is refused.
    lista->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    lista->setIconSize(QSize(16, 16));
    lista->setItemDelegate(new TWygladWarstwy([this] { return MoznaZmienicNazwe(); }, lista));
    QHeaderView* naglowek = lista->header();
    naglowek->setStretchLastSection(true);
    naglowek->setMinimumSectionSize(20);
    for (int kolumna : {ModelWarstw::KolumnaWidocznosc, ModelWarstw::KolumnaBlokada}) {
        naglowek->setSectionResizeMode(kolumna, QHeaderView::Fixed);
        naglowek->resizeSection(kolumna, 32);
    }
    connect(lista->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TWarstwyKlatki::ZmienionoZaznaczenie);
    connect(lista, &QTreeView::clicked, this, &TWarstwyKlatki::Kliknieto);

    // The frame panel's time field.
    okno_.PanelKlatkiCzasOK->setEnabled(true);
    const auto czasOK = [this] { UstawCzasKlatki(okno_, okno_.PanelKlatkiCzas->text()); };
    connect(okno_.PanelKlatkiCzasOK, &QPushButton::clicked, this, czasOK);
    connect(okno_.PanelKlatkiCzas, &QLineEdit::returnPressed, this, czasOK);

    // The preview: its button under the frame panel's buttons, its timer, and everything that stops it.
    GPodglad = new QToolButton(okno_.PanelKlatki);
    GPodglad->setObjectName(QStringLiteral("GPodgladAnimacji"));
    GPodglad->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    GPodglad->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (QLayout* u = okno_.PanelKlatki->zawartosc())
        u->addWidget(GPodglad);
    connect(GPodglad, &QToolButton::clicked, this, &TWarstwyKlatki::PrzelaczPodglad);
    TimerPodgladu = new QTimer(this);
    TimerPodgladu->setObjectName(QStringLiteral("TimerPodgladu"));
    TimerPodgladu->setSingleShot(true);
    connect(TimerPodgladu, &QTimer::timeout, this, &TWarstwyKlatki::Tik);
    // Connected before the window's own handlers, so a command finds the preview stopped.
    for (QAction* a : okno_.findChildren<QAction*>())
        if (a->objectName() != QLatin1String("MPodgladAnimacji"))
            connect(a, &QAction::triggered, this, &TWarstwyKlatki::ZatrzymajPodglad);
    for (QAbstractButton* b : okno_.findChildren<QAbstractButton*>())
        if (b != GPodglad)
            connect(b, &QAbstractButton::clicked, this, &TWarstwyKlatki::ZatrzymajPodglad);
    UstawPodpisPodgladu();
}

void TWarstwyKlatki::NowaSesja()
{
    if (!filtry_) {
        // Installed after the window's own key and mouse filters, so it runs before them and sees
        // the keys they consume.
        filtry_ = true;
        const auto zatrzymaj = [this](QEvent* z) {
            if ((z->type() == QEvent::KeyPress && !SamModyfikator(z)) || z->type() == QEvent::MouseButtonPress)
                ZatrzymajPodglad();
            return false;
        };
        okno_.Filtruj(okno_.Edit1, zatrzymaj);
        okno_.Filtruj(okno_.Image1, zatrzymaj);
    }
    ZatrzymajPodglad();
    connect(&okno_.sesja->historia().stos(), &QUndoStack::indexChanged, this, &TWarstwyKlatki::ZatrzymajPodglad);
    okno_.Stan().aktualnaKlatka = 0;
    okno_.Stan().aktualnaWarstwa = 0;
    Przebuduj(true);
}

void TWarstwyKlatki::OdswiezPoKroku()
{
    // Any step may have been in another frame or changed the stack; the model reports only the
    // rows that look different.
    Przebuduj();
}

void TWarstwyKlatki::Przebuduj(bool nowyDokument)
{
    StanEdycji& s = okno_.Stan();
    const CelKlatki cel = ::PrzejdzDoKlatki(okno_.Dokument(), s.aktualnaKlatka, s.aktualnaWarstwa);
    s.aktualnaKlatka = cel.klatka;
    s.aktualnaWarstwa = cel.warstwa;
    listaAktywna = false;
    if (nowyDokument)
        model.UstawDokument(&okno_.Dokument(), cel.klatka, cel.warstwa);
    else
        model.UstawKlatke(cel.klatka, cel.warstwa);
    ZaznaczAktualna();
    listaAktywna = true;
    UstawPrzyciskiWarstw();
    UstawPrzyciskiKlatek();
    OdswiezKlatki();
}

void TWarstwyKlatki::PrzejdzDoKlatki(std::int32_t klatka, std::int32_t warstwa)
{
    okno_.Stan().aktualnaKlatka = klatka;
    okno_.Stan().aktualnaWarstwa = warstwa;
    Przebuduj();
    okno_.RysujEkran();
    okno_.FokusNaPulpit();
}

void TWarstwyKlatki::PokazZmianeWarstw(const ZmianaWarstw& zmiana)
{
    listaAktywna = false;
    model.Zastosuj(zmiana);
    if (model.rowCount() != okno_.Dokument().klatka(okno_.Stan().aktualnaKlatka)->liczbaWarstw())
        model.UstawDokument(&okno_.Dokument(), okno_.Stan().aktualnaKlatka, okno_.Stan().aktualnaWarstwa);
    model.UstawAktualnaWarstwe(okno_.Stan().aktualnaWarstwa);
    ZaznaczAktualna();
    listaAktywna = true;
    UstawPrzyciskiWarstw();
}

void TWarstwyKlatki::ZaznaczAktualna()
{
    QTreeView* lista = okno_.listawarstwy;
    const QModelIndex i = model.IndeksWarstwy(okno_.Stan().aktualnaWarstwa, ModelWarstw::KolumnaNazwa);
    if (!i.isValid()) {
        lista->selectionModel()->clearSelection();
        return;
    }
    QItemSelectionModel* zaznaczenie = lista->selectionModel();
    // Going to a frame usually leaves the highlight where it was.
    if (zaznaczenie->currentIndex() == i && zaznaczenie->isRowSelected(i.row()))
        return;
    zaznaczenie->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    lista->scrollTo(i);
}

void TWarstwyKlatki::UstawPrzyciskiWarstw()
{
    const int n = model.rowCount();
    const int r = model.WierszWarstwy(okno_.Stan().aktualnaWarstwa);
    okno_.GWarstwaUp->setEnabled(r > 0);
    okno_.GWarstwaTop->setEnabled(r > 0);
    okno_.GWarstwaDown->setEnabled(r < n - 1);
    okno_.GWarstwaBottom->setEnabled(r < n - 1);
    okno_.GWarstwaUsun->setEnabled(n != 1);
}

void TWarstwyKlatki::UstawPrzyciskiKlatek()
{
    const std::int32_t a = okno_.Stan().aktualnaKlatka;
    const bool pierwsza = a <= 0;
    const bool ostatnia = a >= okno_.Dokument().liczbaKlatek() - 1;
    for (QToolButton* b : {okno_.GKlatkaPierwsza, okno_.GKlatkaWczesniej, okno_.GKlatkaNaPrzod, okno_.GKlatkaDoPrzodu})
        b->setEnabled(!pierwsza);
    for (QToolButton* b : {okno_.GKlatkaOstatnia, okno_.GKlatkaDalej, okno_.GKlatkaNaSpod, okno_.GKlatkaDoTylu})
        b->setEnabled(!ostatnia);
}

void TWarstwyKlatki::OdswiezKlatki()
{
    const kvklatka* k = okno_.Dokument().klatka(okno_.Stan().aktualnaKlatka);
    // Unchanged texts are left alone: setting one lays the text out again.
    const QString numer = OpisKlatki(okno_.Dokument(), okno_.Stan().aktualnaKlatka);
    const QString czas = k ? QString::number(k->czas) : QString();
    if (okno_.PanelKlatkiNumer->text() != numer)
        okno_.PanelKlatkiNumer->setText(numer);
    if (okno_.PanelKlatkiCzas->text() != czas)
        okno_.PanelKlatkiCzas->setText(czas);
    UstawPrzyciskiKlatek();
}

void TWarstwyKlatki::ZmienionoZaznaczenie()
{
    if (!listaAktywna)
        return;
    const QModelIndexList wiersze = okno_.listawarstwy->selectionModel()->selectedRows();
    if (wiersze.isEmpty())
        return;
    const int warstwa = model.WarstwaWiersza(wiersze.front().row());
    if (warstwa != okno_.Stan().aktualnaWarstwa) {
        okno_.Stan().aktualnaWarstwa = warstwa;
        model.UstawAktualnaWarstwe(warstwa);
        okno_.AktualizujStatus();
    }
    UstawPrzyciskiWarstw();
}

void TWarstwyKlatki::Kliknieto(const QModelIndex& indeks)
{
    if (indeks.isValid() && indeks.column() != ModelWarstw::KolumnaNazwa)
        model.Przelacz(indeks);
    okno_.listawarstwy->viewport()->update();
}

bool TWarstwyKlatki::MoznaZmienicNazwe()
{
    if (!MoznaZmieniac(okno_))
        return false;
    if (okno_.Stan().wklejanie) {
        okno_.Komunikat(QStringLiteral("trwa_ustawianie_obiektu"));
        return false;
    }
    return true;
}

void TWarstwyKlatki::ZastosujJezyk()
{
    model.UstawJezyk(&okno_.tekstyJezyka);
    UstawPodpisPodgladu();
}

// ---- Preview ----

std::int32_t TWarstwyKlatki::KlatkaNaEkranie() const
{
    return klatkaPodgladu_ >= 0 ? klatkaPodgladu_ : okno_.Stan().aktualnaKlatka;
}

void TWarstwyKlatki::PrzelaczPodglad()
{
    if (podglad_.trwa()) {
        ZatrzymajPodglad();
        return;
    }
    if (okno_.Stan().wklejanie || okno_.Stan().wypelnianie) {
        okno_.Komunikat(okno_.Stan().wklejanie ? QStringLiteral("trwa_ustawianie_obiektu") : QStringLiteral("trwa_floodfill"));
        return;
    }
    std::vector<std::int32_t> czasy;
    for (std::int32_t i = 0; i < okno_.Dokument().liczbaKlatek(); ++i)
        czasy.push_back(okno_.Dokument().klatka(i)->czas);
    podglad_.Start(czasy, okno_.Stan().aktualnaKlatka);
    klatkaPodgladu_ = -1;
    UstawPodpisPodgladu();
    Tik();
}

void TWarstwyKlatki::Tik()
{
    if (!podglad_.trwa())
        return;
    const std::int32_t k = podglad_.KlatkaTeraz();
    if (k != klatkaPodgladu_) {
        klatkaPodgladu_ = k;
        okno_.RysujEkran();
        okno_.PanelKlatkiNumer->setText(OpisKlatki(okno_.Dokument(), k));
    }
    TimerPodgladu->start(int(std::clamp<std::int64_t>(podglad_.DoZmiany(), 1, 1 << 30)));
}

void TWarstwyKlatki::ZatrzymajPodglad()
{
    if (!podglad_.trwa())
        return;
    podglad_.Stop();
    TimerPodgladu->stop();
    klatkaPodgladu_ = -1;
    UstawPodpisPodgladu();
    okno_.RysujEkran();
    OdswiezKlatki();
}

void TWarstwyKlatki::UstawPodpisPodgladu()
{
    const bool trwa = podglad_.trwa();
    const QString podpis = okno_.tekstyJezyka.wartosc(trwa ? QStringLiteral("podglad_stop") : QStringLiteral("podglad_start"));
    const QString podpowiedz = okno_.tekstyJezyka.wartosc(QStringLiteral("podglad_podpowiedz"));
    if (QAction* a = okno_.Akcja(QStringLiteral("MPodgladAnimacji"))) {
        if (!podpis.isEmpty())
            a->setText(podpis);
        a->setToolTip(podpowiedz);
        a->setStatusTip(podpowiedz);
        a->setIcon(GPodglad->style()->standardIcon(trwa ? QStyle::SP_MediaStop : QStyle::SP_MediaPlay));
    }
    GPodglad->setText(podpis);
    GPodglad->setIcon(GPodglad->style()->standardIcon(trwa ? QStyle::SP_MediaStop : QStyle::SP_MediaPlay));
    Podpowiedz(GPodglad, podpowiedz);
}

// ---- The window's context ----

void TOGlowne::PrzejdzDoKlatki(std::int32_t klatka, std::int32_t warstwa) { warstwyKlatki->PrzejdzDoKlatki(klatka, warstwa); }
void TOGlowne::PokazZmianeWarstw(const ZmianaWarstw& zmiana) { warstwyKlatki->PokazZmianeWarstw(zmiana); }
void TOGlowne::OdswiezKlatki() { warstwyKlatki->OdswiezKlatki(); }
void TOGlowne::PrzelaczPodglad() { warstwyKlatki->PrzelaczPodglad(); }
void TOGlowne::PrzetlumaczOkna() { ZastosujJezyk(); }
