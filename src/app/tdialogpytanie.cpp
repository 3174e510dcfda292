// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tdialogpytanie.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Makes one button per answer, in the order given. Each button's index is what exec returns.
TDialogPytanie::TDialogPytanie(QWidget* rodzic, const QString& tytul, const QString& tekst,
                               const QStringList& odpowiedzi)
    : QDialog(rodzic, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("DialogPytanie"));
    setWindowTitle(tytul);

    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(14, 14, 14, 10);
    uklad->setSpacing(12);
    LabelInfo = new QLabel(tekst, this);
    LabelInfo->setObjectName(QStringLiteral("LabelInfo"));
    LabelInfo->setWordWrap(true);
    LabelInfo->setMinimumWidth(360);
    uklad->addWidget(LabelInfo);

    auto* rzad = new QHBoxLayout();
    rzad->addStretch(1);
    for (qsizetype i = 0; i < odpowiedzi.size(); ++i) {
        auto* b = new QPushButton(odpowiedzi[i], this);
        b->setObjectName(QStringLiteral("GOdpowiedz%1").arg(i));
        // Turning autoDefault off keeps the focused button from taking Enter, so Enter goes to the
        // default first button.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { done(int(i)); });
        rzad->addWidget(b);
        przyciski.append(b);
    }
    uklad->addLayout(rzad);
    // With no answers there are no buttons and no default.
    if (!przyciski.isEmpty())
        przyciski.first()->setDefault(true);
}

void TDialogPytanie::reject()
{
    // Esc and the window's close: the last answer, the one that changes nothing.
    done(int(przyciski.size()) - 1);
}
