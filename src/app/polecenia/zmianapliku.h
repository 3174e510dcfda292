// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct Uslugi;

// Files another program changed while the editor had them open.

enum class ZapisZmienionego { Nadpisz, ZapiszJako, Anuluj };

// Before the session's file is written: when the file on disk is no longer the one opened or last
// saved, asks whether to overwrite it, save under another name, or cancel. Nadpisz when nothing
// changed (or nothing is known of the file).
ZapisZmienionego ZapytajPrzedZapisem(Uslugi& u);

// The file changed on disk (the watcher's notice): a document without unsaved changes is offered
// to be read again; one with them is warned about, once.
void PoZmianieNaDysku(Uslugi& u);
