// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tdialogpotwierdzenie.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The window flags give a title bar only and keep the question above other windows. The answer is
// returned through done.
TDialogPotwierdzenie::TDialogPotwierdzenie(QWidget* rodzic)
    : QDialog(rodzic, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("DialogPotwierdzenie"));
    setWindowTitle(QStringLiteral("Potwierdź"));
    // The dialog is not deleted when it closes, so the same object can be shown again.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(14, 14, 14, 10);
    uklad->setSpacing(12);
    LabelInfo = new QLabel(
        QStringLiteral("Dokonano zmian, które nie zostały zapisane. Czy chcesz zapisać te zmiany do pliku?"), this);
    LabelInfo->setObjectName(QStringLiteral("LabelInfo"));
    LabelInfo->setWordWrap(true);
    LabelInfo->setMinimumWidth(320);
    uklad->addWidget(LabelInfo);

    auto* przyciski = new QHBoxLayout();
    przyciski->addStretch(1);
    // The & marks Alt shortcuts for the three buttons: Alt+Z, Alt+N and Alt+A.
    GZapisz = new QPushButton(QStringLiteral("&Zapisz"), this);
    GZapisz->setObjectName(QStringLiteral("GZapisz"));
    GZapisz->setDefault(true);
    GNieZapisuj = new QPushButton(QStringLiteral("&Nie zapisuj"), this);
    GNieZapisuj->setObjectName(QStringLiteral("GNieZapisuj"));
    GAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    GAnuluj->setObjectName(QStringLiteral("GAnuluj"));
    for (QPushButton* b : {GZapisz, GNieZapisuj, GAnuluj})
        przyciski->addWidget(b);
    uklad->addLayout(przyciski);

    // Anuluj is 0, the same as QDialog::Rejected, so Escape, which rejects, reads as Anuluj. Tak
    // and Nie are distinct nonzero results.
    connect(GZapisz, &QPushButton::clicked, this, [this] { done(Tak); });
    connect(GNieZapisuj, &QPushButton::clicked, this, [this] { done(Nie); });
    // Esc rejects, which is Anuluj.
    connect(GAnuluj, &QPushButton::clicked, this, [this] { done(Anuluj); });
}
