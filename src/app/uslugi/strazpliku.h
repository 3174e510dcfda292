// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

class UchwytSesji;

// Watches the file of the session held for changes another program makes. A change is told while
// the editor is the application in front, once the writes have settled; a change made while it is
// not is told when it comes to the front again.
class StrazPliku : public QObject {
    Q_OBJECT
public:
    explicit StrazPliku(UchwytSesji& sesja, QObject* rodzic = nullptr);

    // The file watched, empty when none is.
    const QString& sciezka() const { return sciezka_; }

signals:
    // Something changed at the file's place (its bytes, or another file put there, or none).
    void zmieniony();

private:
    void Obserwuj();
    void PoZmianiePliku();
    void Powiadom();

    UchwytSesji& sesja_;
    QFileSystemWatcher obserwator_;
    QTimer zwloka_;
    QString sciezka_;
    bool czeka_ = false;
};
