// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "files/tozsamosc.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <atomic>
#include <functional>

// Checked whole-file writes: the one way this program writes a file.
//
//   WynikZapisu ZapiszPlik(sciezka, pisz, anuluj = nullptr)
//       Calls `pisz(QIODevice&)` with a seekable device that lands in a temporary file in the
//       target's folder. Every write the callback makes, the final flush and the sync to disk are
//       checked; the temporary file replaces the target only when all of them succeeded and `pisz`
//       returned true. On any failure the target is left byte-identical, the temporary file is
//       removed, `powod` tells why and `bladSystemu` carries the reason in words: the system's
//       ("No space left on device", ...) or, for a write the system took only in part without
//       saying why, an English sentence for the command-line tool.
//       `pisz` returns false to give up (its own error or a cancellation): nothing is committed.
//       When `anuluj` is given and set by the time the callback returns, the save is cancelled too;
//       `anulowano` then tells the caller that no error is to be reported.
//       The device is write-only and seekable (pos, seek, size work; a writer may go back and
//       fill in a header), buffered in 64 KiB pieces. The callback may ignore the result of a
//       single write: a failed one is remembered by the device and fails the save anyway. It must
//       not close the device.
//
//   WynikZapisu ZapiszBajty(sciezka, bajty)
//       The same for bytes already in memory.
//
// Targets are never written in place: a target that cannot be replaced atomically (a folder that
// is not writable, for instance) fails with the system's reason. Any failure on a file system that
// is mounted read-only is told as such (TylkoDoOdczytu, "Read-only file system"): the system's own
// words there ("is not writable") would point at the file's rights.

// Why a file was not written; the editor words each in its own language.
enum class PowodZapisu {
    Brak,            // written, or cancelled
    Niepelny,        // the system took only part of the bytes and gave no reason
    BladSystemu,     // the system refused; `bladSystemu` is its reason
    TylkoDoOdczytu,  // the file system the target lies on is mounted read-only
};

struct WynikZapisu {
    bool zapisano = false;
    bool anulowano = false;  // given up by the caller; nothing to report
    PowodZapisu powod = PowodZapisu::Brak;
    QString bladSystemu;     // the reason when not saved (empty when cancelled)
    StanPliku stan;          // the file as written, when saved (for its identity, tozsamosc.h)
};

using PiszPlik = std::function<bool(QIODevice&)>;

WynikZapisu ZapiszPlik(const QString& sciezka, const PiszPlik& pisz, const std::atomic<bool>* anuluj = nullptr);
WynikZapisu ZapiszBajty(const QString& sciezka, const QByteArray& bajty);
