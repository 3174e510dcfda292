// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QStringList>

class QMenu;
class UstawieniaEdytora;

// The recent-files submenu shows the list the settings keep: its items "MOstatni1" … "MOstatni8"
// name the files in order ("&1 /path/name.qlm"), the ones past the list are hidden, and the submenu
// is disabled while the list is empty.
void PokazOstatnie(QMenu& ostatnie, const QStringList& pliki);
// Shows the list now and again each time the File menu `plik` opens; the settings outlive the menus.
void SledzOstatnie(QMenu& plik, QMenu& ostatnie, const UstawieniaEdytora& ustawienia);
