// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editing/schowek.h"
#include "editing/sesja.h"

#include <QObject>
#include <memory>

// The editing session the editor works on, held for everything that shows it or changes it. New and
// Open replace the session whole; the holder stays and passes on the notices of whichever session it
// holds, so a view connects once. The store of copied blocks lives here too: it outlives documents.
class UchwytSesji : public QObject {
    Q_OBJECT
public:
    explicit UchwytSesji(QObject* rodzic = nullptr);
    ~UchwytSesji() override;

    SesjaEdycji& sesja() { return *sesja_; }
    const SesjaEdycji& sesja() const { return *sesja_; }
    // Puts a new session in place, keeping the editing modes of the one before.
    void Zamien(std::unique_ptr<SesjaEdycji> nowa);
    kvschowek& schowek() { return schowek_; }

signals:
    // A change the session held made (see SesjaEdycji::zmieniono).
    void zmieniono(const ZmianySesji& zmiany);
    // Another session is in place: everything that shows one is to be shown anew.
    void zamieniona();

private:
    std::unique_ptr<SesjaEdycji> sesja_;
    kvschowek schowek_;
};
