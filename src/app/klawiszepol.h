// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QList>
#include <memory>

class QKeyEvent;
class QObject;
class QWidget;

// The one place that settles which wins, a menu shortcut or a text field: while a text field (a
// line edit, a spin box, an editable combo box, the layer list's rename editor) has the keyboard,
// its own editing keys are its own. Menu shortcuts that clash with them (Ctrl+A, Ctrl+C/V/X/Z,
// Ctrl+Ins, Ctrl+Del, …) act only while the workspace or a list has the keyboard.

// One of a text field's editing keys: typing, the arrows, Home/End, Delete, Backspace, select all,
// the clipboard, undo and redo, with their word and selection forms.
bool KlawiszEdycjiTekstu(const QKeyEvent& zdarzenie);

// Whether `widzet` is a text field that keeps its editing keys; the hidden key receivers
// `odbiorniki` (the workspace's, the edge wrap tool's) never are.
bool PoleTekstowe(const QWidget* widzet, const QList<const QWidget*>& odbiorniki);

// The application-wide event filter that claims those keys for the field before any shortcut is
// matched. The caller installs it on the application and keeps it.
std::unique_ptr<QObject> FiltrKlawiszyPol(QList<const QWidget*> odbiorniki);
