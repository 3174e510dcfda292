// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tdialogramka.h"

#include "display/ekran.h"
#include "display/zestawglifow.h"
#include "base/listanazw.h"
#include "model/c64kvfile.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The preview is a six-column, four-row picture, just large enough to show the frame's corners and
// its straight edges.
constexpr int KOLUMNY_PODGLADU = 6;
constexpr int WIERSZE_PODGLADU = 4;
}  // namespace

QImage TDialogRamka::Podglad(StylRamki styl, const ZestawGlifow& glify, const Paleta& paleta, int kolorTla, int kolor)
{
    // Sheets that are not yet built give a null image, and the label is then left without a
    // picture.
    if (!glify.zbudowane())
        return {};
    c64kvfile d(KOLUMNY_PODGLADU, WIERSZE_PODGLADU);
    d.kolorTla = std::uint8_t(kolorTla);
    // A picture of its own, in no session: the writer only draws it.
    PisarzKomorek pisarz(d, 0, 0, "krok_ramka");
    // The frame spans the whole preview, from cell 0,0 to the last row (3) and the last column
    // (5), so the picture is nothing but the frame.
    RysujRamke(pisarz, {0, 0, WIERSZE_PODGLADU - 1, KOLUMNY_PODGLADU - 1}, styl, kolor, false);
    ScenaEkranu scena;
    scena.dokument = &d;
    scena.glify = &glify;
    scena.paleta = &paleta;
    WidokEkranu widok;
    widok.wielkoscZnaku = glify.wielkoscZnaku();
    widok.ramka = false;
    return RenderujKlatke(scena, widok, 0);
}

TDialogRamka::TDialogRamka(QWidget* rodzic, bool kwadratowa, const ZestawGlifow* glify, const Paleta* paleta,
                           int kolorTla, int kolor, const ListaNazw* jezyk)
    : QDialog(rodzic), kwadratowa_(kwadratowa)
{
    setObjectName(QStringLiteral("DialogRamka"));
    setWindowTitle(QStringLiteral("Wybierz typ ramki"));

    RadioButton1 = new QRadioButton(QStringLiteral("Typ 1 - szeroka na cały znak ramka"), this);
    RadioButton2 = new QRadioButton(QStringLiteral("Typ 2 - wąska ramka zewnętrzna"), this);
    RadioButton3 = new QRadioButton(QStringLiteral("Typ 3 - średnia ramka wewnętrzna"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    RadioButton1->setChecked(true);

    // Ordered like Image1 to Image5: index 0 and 1 are the bevelled styles, index 2 to 4 the
    // square ones.
    const StylRamki style[5] = {StylRamki::ScietaTyp1, StylRamki::ScietaTyp2, StylRamki::KwadratowaTyp3,
                                StylRamki::KwadratowaTyp1, StylRamki::KwadratowaTyp2};
    QLabel* obrazy[5];
    for (int i = 0; i < 5; ++i) {
        obrazy[i] = new QLabel(this);
        obrazy[i]->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        obrazy[i]->setCursor(Qt::PointingHandCursor);
        // Clicking a preview is handled by eventFilter below, which ticks the radio button of that
        // style.
        obrazy[i]->installEventFilter(this);
        if (glify && paleta)
            obrazy[i]->setPixmap(QPixmap::fromImage(Podglad(style[i], *glify, *paleta, kolorTla, kolor)));
    }
    Image1 = obrazy[0];
    Image2 = obrazy[1];
    Image3 = obrazy[2];
    Image4 = obrazy[3];
    Image5 = obrazy[4];

    // Beside each radio button the preview of its style: the bevelled pair or the square three.
    auto* siatka = new QGridLayout();
    siatka->setHorizontalSpacing(12);
    QRadioButton* przyciski[3] = {RadioButton1, RadioButton2, RadioButton3};
    // Row i pairs radio button i with its preview. The bevelled dialog puts the hidden Image3 on
    // row 2 next to the hidden RadioButton3.
    QLabel* podglady[3] = {kwadratowa ? Image4 : Image1, kwadratowa ? Image5 : Image2, Image3};
    for (int i = 0; i < 3; ++i) {
        siatka->addWidget(podglady[i], i, 0);
        siatka->addWidget(przyciski[i], i, 1);
    }
    // Image1 and Image2 are not in the grid in the square dialog, and Image4 and Image5 not in the
    // bevelled one. Hiding them keeps those stray child labels from showing.
    Image1->setVisible(!kwadratowa);
    Image2->setVisible(!kwadratowa);
    Image3->setVisible(kwadratowa);
    Image4->setVisible(kwadratowa);
    Image5->setVisible(kwadratowa);
    // With RadioButton3 and Image3 hidden, the bevelled dialog can only answer Typ1 or Typ2
    // through OK.
    RadioButton3->setVisible(kwadratowa);
    if (kwadratowa) {
        const QString a = jezyk ? jezyk->wartosc(QStringLiteral("wybierz_ramke_a")) : QString();
        const QString b = jezyk ? jezyk->wartosc(QStringLiteral("wybierz_ramke_b")) : QString();
        // With a language, its value is used even when empty; the Polish text is used only when no
        // language is given.
        RadioButton1->setText(jezyk ? a : QStringLiteral("Typ 1 - wąska ramka w środku znaku"));
        RadioButton2->setText(jezyk ? b : QStringLiteral("Typ 2 - wąska ramka zewnętrzna"));
    }

    DialogOK = new QPushButton(QStringLiteral("OK"), this);
    DialogOK->setObjectName(QStringLiteral("DialogOK"));
    DialogOK->setDefault(true);
    DialogAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    DialogAnuluj->setObjectName(QStringLiteral("DialogAnuluj"));
    auto* dol = new QHBoxLayout();
    dol->addStretch(1);
    dol->addWidget(DialogOK);
    dol->addWidget(DialogAnuluj);

    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(siatka);
    uklad->addLayout(dol);
    // The dialog takes the size of its contents and cannot be resized, so hiding the third row
    // shrinks it.
    uklad->setSizeConstraint(QLayout::SetFixedSize);

    connect(DialogOK, &QPushButton::clicked, this, [this] {
        // The answer is a Wynik code, not the checked button's index: 1, 6 or 7.
        done(RadioButton1->isChecked() ? Typ1 : RadioButton2->isChecked() ? Typ2 : Typ3);
    });
    connect(DialogAnuluj, &QPushButton::clicked, this, [this] { done(Anuluj); });
}

std::optional<StylRamki> TDialogRamka::Styl(int wynik) const
{
    // The bevelled creator takes every answer but Cancel other than OK as its second style.
    if (!kwadratowa_)
        return wynik == Anuluj ? std::nullopt : StylZTypu(false, wynik == Typ1 ? 1 : 2);
    switch (wynik) {
    case Typ1: return StylRamki::KwadratowaTyp1;
    case Typ2: return StylRamki::KwadratowaTyp2;
    case Typ3: return StylRamki::KwadratowaTyp3;
    default: return std::nullopt;
    }
}

bool TDialogRamka::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    // Only presses are handled. A press on any object other than these labels changes nothing.
    if (zdarzenie->type() == QEvent::MouseButtonPress) {
        if (obiekt == Image1 || obiekt == Image4)
            RadioButton1->setChecked(true);
        else if (obiekt == Image2 || obiekt == Image5)
            RadioButton2->setChecked(true);
        else if (obiekt == Image3)
            RadioButton3->setChecked(true);
    }
    // The event is passed to the base filter, so the press is not consumed here.
    return QDialog::eventFilter(obiekt, zdarzenie);
}
