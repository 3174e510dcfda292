// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QEvent>
#include <QObject>
#include <functional>

// An event filter given as a function, so a handler file can watch a control of the window
// without the window itself overriding eventFilter.
class TFiltrZdarzen : public QObject {
public:
    using Funkcja = std::function<bool(QObject*, QEvent*)>;
    explicit TFiltrZdarzen(Funkcja funkcja) : funkcja_(std::move(funkcja)) {}

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override { return funkcja_(obiekt, zdarzenie); }

private:
    Funkcja funkcja_;
};

// A key press of a modifier alone (Shift, Ctrl, Alt, AltGr, Meta, Super): how a shortcut starts.
bool SamModyfikator(const QEvent* zdarzenie);
