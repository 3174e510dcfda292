// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/uslugi/strazpliku.h"

#include "app/uslugi/uchwytsesji.h"

#include <QFileInfo>
#include <QGuiApplication>

StrazPliku::StrazPliku(UchwytSesji& sesja, QObject* rodzic) : QObject(rodzic), sesja_(sesja)
{
    // A program writes a file in pieces, or writes another and renames it over: one notice for all.
    zwloka_.setSingleShot(true);
    zwloka_.setInterval(250);
    connect(&zwloka_, &QTimer::timeout, this, &StrazPliku::Powiadom);
    connect(&obserwator_, &QFileSystemWatcher::fileChanged, this, &StrazPliku::PoZmianiePliku);
    // A file replaced by a rename leaves the watch; its folder tells when one is there again.
    connect(&obserwator_, &QFileSystemWatcher::directoryChanged, this, &StrazPliku::PoZmianiePliku);
    connect(&sesja_, &UchwytSesji::zamieniona, this, &StrazPliku::Obserwuj);
    connect(&sesja_, &UchwytSesji::zmieniono, this, &StrazPliku::Obserwuj);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState stan) {
        if (stan == Qt::ApplicationActive && czeka_)
            zwloka_.start();
    });
    Obserwuj();
}

void StrazPliku::Obserwuj()
{
    const QString sciezka = sesja_.plik().sciezka;
    if (sciezka == sciezka_)
        return;
    if (!obserwator_.files().isEmpty())
        obserwator_.removePaths(obserwator_.files());
    if (!obserwator_.directories().isEmpty())
        obserwator_.removePaths(obserwator_.directories());
    sciezka_ = sciezka;
    czeka_ = false;
    zwloka_.stop();
    if (sciezka_.isEmpty())
        return;
    obserwator_.addPath(QFileInfo(sciezka_).absolutePath());
    if (QFileInfo::exists(sciezka_))
        obserwator_.addPath(sciezka_);
}

void StrazPliku::PoZmianiePliku()
{
    if (sciezka_.isEmpty())
        return;
    if (!obserwator_.files().contains(sciezka_) && QFileInfo::exists(sciezka_))
        obserwator_.addPath(sciezka_);
    czeka_ = true;
    zwloka_.start();
}

void StrazPliku::Powiadom()
{
    // Not in front: kept for when it is.
    if (QGuiApplication::applicationState() != Qt::ApplicationActive)
        return;
    czeka_ = false;
    emit zmieniony();
}
