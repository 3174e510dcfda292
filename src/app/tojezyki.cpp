// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tojezyki.h"

#include "app/wyborjezyka.h"
#include "files/spakowany.h"
#include "text/plikjezyka.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

// The window flags keep only a title bar. With CustomizeWindowHint set and no button hints, the
// system adds no close or other buttons, so the dialog closes through its own two buttons.
TOJezyki::TOJezyki(const QString& sciezkaNazw, QWidget* rodzic)
    : QDialog(rodzic, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("OJezyki"));
    setWindowTitle(QStringLiteral("Language"));
    setMinimumSize(275, 177);
    // Without the names file every language shows under its bare code in WypelnijJezyki.
    if (QFileInfo::exists(sciezkaNazw))
        WczytajSpakowany(sciezkaNazw, nazwyJezykow.linie);

    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(8, 8, 8, 8);
    uklad->setSpacing(6);
    lista = new QListWidget(this);
    lista->setObjectName(QStringLiteral("lista"));
    // Row 0 is always Polish, and sBitBtn2Click relies on it: the language file at index k-1 of
    // plikiJezykow sits at row k. Because of that, plikiJezykow must be filled before
    // WypelnijJezyki runs and must not change until OK. Calling WypelnijJezyki twice would add the
    // files a second time.
    lista->addItem(QStringLiteral("Polski (wymaga ponownego uruchomienia)"));
    uklad->addWidget(lista, 1);
    auto* przyciski = new QHBoxLayout();
    sBitBtn1 = new QPushButton(QStringLiteral("&Cancel"), this);
    sBitBtn1->setObjectName(QStringLiteral("sBitBtn1"));
    sBitBtn2 = new QPushButton(QStringLiteral("&OK"), this);
    sBitBtn2->setObjectName(QStringLiteral("sBitBtn2"));
    sBitBtn2->setDefault(true);
    for (QPushButton* b : {sBitBtn1, sBitBtn2})
        b->setMinimumSize(75, 25);
    przyciski->addWidget(sBitBtn1);
    przyciski->addStretch(1);
    przyciski->addWidget(sBitBtn2);
    uklad->addLayout(przyciski);
    connect(sBitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(sBitBtn2, &QPushButton::clicked, this, &TOJezyki::sBitBtn2Click);
    // A double-click on an entry acts as OK.
    connect(lista, &QListWidget::itemDoubleClicked, this, &TOJezyki::sBitBtn2Click);
}

void TOJezyki::WypelnijJezyki()
{
    const QString obecny = WybranyJezyk();
    // It stays -1, so no row is selected, when the stored code matches none of the files.
    int wybrany = -1;
    for (const QString& plik : std::as_const(plikiJezykow)) {
        const QString kod = KodJezyka(plik);
        const QString nazwa = nazwyJezykow.wartosc(kod);
        // For example, a file whose code has no entry in the names list shows as its code.
        lista->addItem(nazwa.isEmpty() ? kod : nazwa);
        if (kod == obecny)
            wybrany = lista->count() - 1;
    }
    // An empty stored code means Polish, row 0.
    if (obecny.isEmpty())
        wybrany = 0;
    lista->setCurrentRow(wybrany);
    // Wide enough for its longest entry, with room for the vertical scroll bar: no entry is cut.
    lista->setMinimumWidth(lista->sizeHintForColumn(0) + 2 * lista->frameWidth()
                           + lista->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lista) + 4);
    adjustSize();
}

void TOJezyki::sBitBtn2Click()
{
    const int k = lista->currentRow();
    // Polish is stored as an empty code. A row of -1 passes neither test, and a row past the files
    // is refused by the bound check.
    if (k == 0)
        ZapiszWybranyJezyk(QString());
    else if (k > 0 && k - 1 < plikiJezykow.size())
        ZapiszWybranyJezyk(KodJezyka(plikiJezykow[k - 1]));
    // No item selected (the stored code has no file): nothing changes.
    accept();
}
