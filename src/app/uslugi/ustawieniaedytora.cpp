// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/uslugi/ustawieniaedytora.h"

#include "app/wyborjezyka.h"
#include "settings/ustawienia.h"

UstawieniaEdytora::UstawieniaEdytora(QString folderDanych) : folderDanych_(std::move(folderDanych)) {}

void UstawieniaEdytora::Wczytaj()
{
    // Wczytaj and Zapisz both use PLIK_USTAWIEN under folderDanych_, so what Zapisz writes is what
    // the next Wczytaj reads.
    CzytajPlikListy(folderDanych_, QString::fromLatin1(PLIK_USTAWIEN), lista_);
}

void UstawieniaEdytora::Zapisz() const
{
    ZapiszPlikListy(folderDanych_, QString::fromLatin1(PLIK_USTAWIEN), lista_);
}

QString UstawieniaEdytora::kodJezyka() const
{
    // The language is not read from lista_; WybranyJezyk is asked on each call.
    return WybranyJezyk();
}
