// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tozmianaczasu.h"

#include "base/listanazw.h"
#include "model/c64kvfile.h"
#include "text/jezykwbudowany.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

// The dialog holds the document by reference, so the document must outlive it.
TOZmianaCzasu::TOZmianaCzasu(QWidget* rodzic, const c64kvfile& dokument, const ListaNazw* jezyk)
    : QDialog(rodzic), dokument_(dokument), jezyk_(jezyk)
{
    setObjectName(QStringLiteral("OZmianaCzasu"));
    setWindowTitle(QStringLiteral("Narzędzie zmiany czasu"));

    sLabel1 = new QLabel(QStringLiteral("Od klatki numer:"), this);
    sLabel2 = new QLabel(QStringLiteral("Do klatki numer:"), this);
    sComboBox1 = new QComboBox(this);
    sComboBox2 = new QComboBox(this);
    // Entries read from 1 but each combo index counts frames from 0; those indices go to
    // CzasyKlatek. For a document with 0 frames both lists stay empty.
    for (int i = 1; i <= dokument.liczbaKlatek(); ++i) {
        sComboBox1->addItem(QString::number(i));
        sComboBox2->addItem(QString::number(i));
    }
    sComboBox1->setCurrentIndex(0);
    // By default the range covers every frame, from the first to the last.
    sComboBox2->setCurrentIndex(sComboBox2->count() - 1);

    RadioButton1 = new QRadioButton(QStringLiteral("Ustaw czas wszystkich klatek na (w ms):"), this);
    RadioButton2 = new QRadioButton(QStringLiteral("Ustaw czas trwania całości (w ms):"), this);
    RadioButton1->setChecked(true);
    // The validator accepts only digits, the empty text included, so no sign or other character
    // reaches CzytajCzas.
    auto* cyfry = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    sEdit1 = new QLineEdit(QStringLiteral("300"), this);
    sEdit2 = new QLineEdit(QStringLiteral("3000"), this);
    sEdit1->setValidator(cyfry);
    sEdit2->setValidator(cyfry);
    LabelKomunikat = new QLabel(this);
    LabelKomunikat->setWordWrap(true);
    // The message line shows refusals in red and stays empty until one happens.
    LabelKomunikat->setStyleSheet(QStringLiteral("color: #b00020"));

    sBitBtn1 = new QPushButton(QStringLiteral("Anuluj"), this);
    sBitBtn2 = new QPushButton(QStringLiteral("OK"), this);
    sBitBtn2->setDefault(true);

    const std::pair<QWidget*, const char*> nazwy[] = {
        {sLabel1, "sLabel1"}, {sLabel2, "sLabel2"}, {sComboBox1, "sComboBox1"}, {sComboBox2, "sComboBox2"},
        {RadioButton1, "RadioButton1"}, {RadioButton2, "RadioButton2"}, {sEdit1, "sEdit1"}, {sEdit2, "sEdit2"},
        {LabelKomunikat, "LabelKomunikat"}, {sBitBtn1, "sBitBtn1"}, {sBitBtn2, "sBitBtn2"}};
    // Object names are set from one table so each widget can be found by its form name.
    for (const auto& [w, n] : nazwy)
        w->setObjectName(QLatin1StringView(n));

    auto* siatka = new QGridLayout();
    siatka->addWidget(sLabel1, 0, 0);
    siatka->addWidget(sComboBox1, 0, 1);
    siatka->addWidget(sLabel2, 1, 0);
    siatka->addWidget(sComboBox2, 1, 1);
    siatka->addWidget(RadioButton1, 2, 0);
    siatka->addWidget(sEdit1, 2, 1);
    siatka->addWidget(RadioButton2, 3, 0);
    siatka->addWidget(sEdit2, 3, 1);
    auto* dol = new QHBoxLayout();
    dol->addStretch(1);
    dol->addWidget(sBitBtn1);
    dol->addWidget(sBitBtn2);
    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(siatka);
    uklad->addWidget(LabelKomunikat);
    uklad->addLayout(dol);
    // A fixed size follows the layout's size hint, so a wrapped refusal grows the dialog instead
    // of being cut off.
    uklad->setSizeConstraint(QLayout::SetFixedSize);

    connect(sBitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(sBitBtn2, &QPushButton::clicked, this, &TOZmianaCzasu::sBitBtn2Click);
}

void TOZmianaCzasu::sBitBtn2Click()
{
    // Both fields are read, but only the one for the chosen mode is passed on.
    const std::int32_t t = CzytajCzas(sEdit1->text(), 300);
    const std::int32_t calosc = CzytajCzas(sEdit2->text(), 3000);
    const bool rowny = RadioButton1->isChecked();
    wynik_ = CzasyKlatek(dokument_, sComboBox1->currentIndex(), sComboBox2->currentIndex(),
                         rowny ? SposobCzasu::Rowny : SposobCzasu::Rozlozony, rowny ? t : calosc);
    // A refused result leaves the dialog open with the reason shown.
    if (!wynik_.odmowa) {
        accept();
        return;
    }
    // The built-in table is built once, on the first refusal that has no language list to use.
    static const ListaNazw wbudowany(TekstyWbudowane());
    LabelKomunikat->setText((jezyk_ ? *jezyk_ : wbudowany).wartosc(wynik_.klucz));
    (rowny ? sEdit1 : sEdit2)->setFocus();
}
