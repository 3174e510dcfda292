/*
 * Fuzz target for compressed data files: unpacks the input into lines and, for each line that
 * splits into a pair, looks its name up.
 */
#include "files/listanazw.h"
#include "files/spakowany.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dane, std::size_t rozmiar)
{
    // fromRawData does not copy, so the bytes are read in place; they outlive b because b is used
    // only inside this call.
    const QByteArray b = QByteArray::fromRawData(reinterpret_cast<const char*>(dane), qsizetype(rozmiar));
    if (const auto linie = RozpakujLinie(b)) {
        ListaNazw l(*linie);
        // Each line that splits is looked up by its name with 0 as the default; the answer is
        // dropped, so only the lookup itself is exercised.
        for (const QString& linia : l.linie)
            if (const auto para = PodzielLinie(linia))
                (void)l.liczba(para->first, 0);
    }
    return 0;
}
