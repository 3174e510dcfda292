// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/autozapis.h"

#include "files/dokumentpliki.h"
#include "files/odzysk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>

// The thread starts in the body, after every member has been built, because Watek reads the shared
// state at once.
Autozapis::Autozapis(const QString& folderOdzysku, qint64 pid, QObject* rodzic)
    : QObject(rodzic), folder_(folderOdzysku), pid_(pid)
{
    watek_ = std::thread([this] { Watek(); });
}

Autozapis::~Autozapis()
{
    {
        // Only a copy still waiting is dropped. A write in progress runs to its end, since anuluj_
        // is left alone, and join below waits for it. A removal already requested is still done,
        // because Watek handles doUsuniecia_ before koniec_.
        const std::lock_guard blokada(straz_);
        koniec_ = true;
        oczekujaca_.reset();
    }
    zmiana_.notify_all();
    watek_.join();
}

void Autozapis::Zapisz(std::unique_ptr<const c64kvfile> kopia, const QString& sciezkaDokumentu)
{
    if (!kopia)
        return;
    std::unique_ptr<const c64kvfile> starsza;  // let go outside the lock
    {
        const std::lock_guard blokada(straz_);
        // A newer copy replaces the waiting one, so a burst of edits costs one write of the newest
        // state. The replaced copy is freed below, after the lock is released.
        starsza = std::move(oczekujaca_);
        oczekujaca_ = std::move(kopia);
        sciezkaOczekujacej_ = sciezkaDokumentu;
    }
    // notify_all rather than notify_one: the worker and any thread in Czekaj wait on the same
    // variable.
    zmiana_.notify_all();
}

void Autozapis::Usun()
{
    std::unique_ptr<const c64kvfile> porzucona;
    {
        const std::lock_guard blokada(straz_);
        porzucona = std::move(oczekujaca_);
        // The worker also removes a file that a write still in progress finishes, because it sees
        // this flag only after that write returns.
        doUsuniecia_ = true;
        // Passed to ZapiszKopieDokumentu by ZapiszTeraz, so a running write can be given up.
        anuluj_ = true;
    }
    zmiana_.notify_all();
}

void Autozapis::Czekaj()
{
    std::unique_lock blokada(straz_);
    zmiana_.wait(blokada, [this] { return !oczekujaca_ && !zajety_ && !doUsuniecia_; });
}

QString Autozapis::sciezka() const
{
    const std::lock_guard blokada(straz_);
    return zapisana_;
}

void Autozapis::Watek()
{
    std::unique_lock blokada(straz_);
    while (true) {
        zmiana_.wait(blokada, [this] { return koniec_ || oczekujaca_ || doUsuniecia_; });
        // Removal comes before a waiting copy. After Usun then Zapisz, the old file goes first and
        // the new copy is written after it.
        if (doUsuniecia_) {
            // zapisana_ is emptied under the lock, so sciezka() answers empty at once. The disk is
            // touched without the lock.
            const QString plik = std::exchange(zapisana_, QString());
            blokada.unlock();
            if (!plik.isEmpty())
                QFile::remove(plik);
            blokada.lock();
            doUsuniecia_ = false;
            zmiana_.notify_all();
            continue;
        }
        if (oczekujaca_) {
            std::unique_ptr<const c64kvfile> kopia = std::move(oczekujaca_);
            const QString sciezkaDokumentu = sciezkaOczekujacej_;
            zajety_ = true;
            // Clears a cancel left by an earlier Usun, so this copy's write is not given up.
            anuluj_ = false;
            blokada.unlock();
            ZapiszTeraz(*kopia, sciezkaDokumentu);
            kopia.reset();  // the layers' cells are the editor's own again
            blokada.lock();
            zajety_ = false;
            zmiana_.notify_all();
            continue;
        }
        // Reached only with nothing pending: the destructor drops the waiting copy, and any
        // removal has just been handled above.
        if (koniec_)
            return;
    }
}

void Autozapis::ZapiszTeraz(const c64kvfile& kopia, const QString& sciezkaDokumentu)
{
    // The name comes from the process id and the document's name. A renamed document gets a new
    // target, and the old file is removed once the new one is written.
    const QString cel = QDir(folder_).filePath(NazwaPlikuOdzysku(pid_, NazwaDokumentuOdzysku(sciezkaDokumentu)));
    QDir().mkpath(folder_);
    // The checked writer follows a link to its target: one planted here must not lead it to the
    // user's file. (A hard link is harmless: the new file replaces the name, not the other file.)
    if (QFileInfo(cel).isSymLink())
        QFile::remove(cel);
    const WynikZapisu wynik = ZapiszKopieDokumentu(kopia, cel, &anuluj_);
    if (wynik.zapisano) {
        QString stara;
        {
            const std::lock_guard blokada(straz_);
            // Swapped under the lock because sciezka() reads zapisana_ from other threads.
            stara = std::exchange(zapisana_, cel);
        }
        // When the same name is written again, the new file has already replaced the old one, so
        // nothing is removed.
        if (!stara.isEmpty() && stara != cel)
            QFile::remove(stara);
    }
    // A write given up by Usun reports nothing.
    if (!wynik.anulowano)
        emit zapisano(wynik, cel);
}
