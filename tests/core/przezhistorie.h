// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editing/historia.h"
#include "files/plikqlm.h"
#include "model/c64kvfile.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

// The saved bytes of a document (its date set, so saving does not change it).
inline QByteArray Bajty(c64kvfile& d)
{
    if (d.data.isEmpty())
        d.data = QStringLiteral("20240101120000");
    return ZapiszDokument(d);
}

// A command's step as the editor takes it: the command must have left the document as `przed`;
// pushing applies the step, undo gives `przed` back and redo the same result again. The document
// ends as the step leaves it. Nothing is pushed for no step.
inline void PrzezHistorie(c64kvfile& d, const QByteArray& przed, std::unique_ptr<KrokHistorii> krok,
                          const std::string& nazwa)
{
    EXPECT_EQ(Bajty(d), przed) << nazwa << ": the command itself changed the document";
    if (!krok)
        return;
    Historia h;
    ZmianySesji zmiany;
    h.Dodaj(std::move(krok), zmiany);
    EXPECT_FALSE(h.czysta()) << nazwa;
    const QByteArray po = Bajty(d);
    ASSERT_TRUE(h.Cofnij(zmiany)) << nazwa;
    EXPECT_EQ(Bajty(d), przed) << nazwa << ": undo";
    ASSERT_TRUE(h.Powtorz(zmiany)) << nazwa;
    EXPECT_EQ(Bajty(d), po) << nazwa << ": redo";
}
