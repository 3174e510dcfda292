// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/uslugi/uchwytsesji.h"

UchwytSesji::UchwytSesji(QObject* rodzic) : QObject(rodzic)
{
    Zamien(std::make_unique<SesjaEdycji>(std::make_unique<c64kvfile>(1, 1)));
}

UchwytSesji::~UchwytSesji()
{
    // The last session goes quietly: its listeners may be going away with the holder.
    if (sesja_)
        sesja_->disconnect(this);
}

void UchwytSesji::Zamien(std::unique_ptr<SesjaEdycji> nowa, PlikSesji plik)
{
    if (sesja_) {
        nowa->PrzejmijTryby(sesja_->stan());
        sesja_->disconnect(this);
    }
    sesja_ = std::move(nowa);
    plik_ = std::move(plik);
    connect(sesja_.get(), &SesjaEdycji::zmieniono, this, &UchwytSesji::zmieniono);
    emit zamieniona();
}
