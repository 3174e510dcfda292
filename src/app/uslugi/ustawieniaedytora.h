// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "base/listanazw.h"
#include "files/folderdanych.h"

#include <QString>
#include <utility>

// The user's settings ("ustawienia.cdf" in the data folder) as the editor holds them while it runs.
class UstawieniaEdytora {
public:
    explicit UstawieniaEdytora(QString folderDanych = QString());

    ListaNazw& lista() { return lista_; }
    const ListaNazw& lista() const { return lista_; }
    // The data folder; ends in "/".
    const QString& folderDanych() const { return folderDanych_; }
    void UstawFolderDanych(const QString& folder) { folderDanych_ = folder; }
    // Where the data files are looked for: the user's folder first, then where they are installed.
    const MiejscaDanych& dane() const { return dane_; }
    void UstawDane(MiejscaDanych dane) { dane_ = std::move(dane); }
    // Reads the file over the list (a missing or damaged file leaves it as it is).
    void Wczytaj();
    // Writes the list to its file; a file that cannot be written is skipped.
    void Zapisz() const;
    // The language the user chose (empty for Polish).
    QString kodJezyka() const;

private:
    QString folderDanych_;
    MiejscaDanych dane_;
    ListaNazw lista_;
};
