// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tdialogloadsaveerror.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The caller puts the message into LabelInfo before showing the box. The window flags ask for a
// title bar without the default window buttons.
TDialogLoadSaveError::TDialogLoadSaveError(QWidget* rodzic)
    : QDialog(rodzic, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("DialogLoadSaveError"));
    setWindowTitle(QStringLiteral("Wystąpił błąd!"));

    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(14, 14, 14, 10);
    uklad->setSpacing(12);
    LabelInfo = new QLabel(this);
    LabelInfo->setObjectName(QStringLiteral("LabelInfo"));
    LabelInfo->setWordWrap(true);
    LabelInfo->setMinimumWidth(340);
    // The message can be selected with the mouse, so a path or error text can be copied.
    LabelInfo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    uklad->addWidget(LabelInfo);

    auto* przyciski = new QHBoxLayout();
    przyciski->addStretch(1);
    GOK = new QPushButton(QStringLiteral("OK"), this);
    GOK->setObjectName(QStringLiteral("GOK"));
    GOK->setDefault(true);
    przyciski->addWidget(GOK);
    przyciski->addStretch(1);
    uklad->addLayout(przyciski);
    // OK is the only way out the dialog offers, and it accepts.
    connect(GOK, &QPushButton::clicked, this, &QDialog::accept);
}
