// SPDX-License-Identifier: GPL-3.0-or-later
// Unsaved work kept in a recovery file and offered back after a crash, and the document's file
// watched for changes another program makes.
#include "app/polecenia/odzysk.h"
#include "app/polecenia/pliki.h"
#include "app/polecenia/zmianapliku.h"
#include "app/toglowne.h"
#include "app/uslugi/autozapissesji.h"
#include "app/uslugi/strazpliku.h"
#include "settings/ustawienia.h"

#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>

void TOGlowne::PodlaczOdzysk()
{
    const QString folder = FolderOdzysku(ustawienia_.folderDanych());
    autozapis_ = std::make_unique<AutozapisSesji>(sesja_, folder);
    autozapis_->UstawOpoznienie(std::chrono::seconds(CzytajAutozapis(ustawienia_.lista())));
    connect(autozapis_.get(), &AutozapisSesji::nieudany, this, [this](const WynikZapisu& wynik) {
        Komunikat(QStringLiteral("autozapis_nieudany"), QStringLiteral(" ") + OpisPowodu(tekstyJezyka_, wynik));
    });
    straz_ = std::make_unique<StrazPliku>(sesja_);
    // A change seen while a dialog is open is taken up once it is closed.
    auto sprawdz = std::make_shared<std::function<void()>>();
    *sprawdz = [this, ponow = std::weak_ptr(sprawdz)] {
        if (zamykanie_)
            return;
        if (QApplication::activeModalWidget()) {
            QTimer::singleShot(500, this, [ponow] {
                if (const auto f = ponow.lock())
                    (*f)();
            });
            return;
        }
        PoZmianieNaDysku(uslugi_);
    };
    connect(straz_.get(), &StrazPliku::zmieniony, this, [sprawdz] { (*sprawdz)(); });
    // Once the window runs: the work of editors that ended without saving it.
    QTimer::singleShot(0, this, [this, folder] {
        if (!zamykanie_)
            ZaproponujOdzysk(uslugi_, folder);
    });
}
