#include "files/plikqlm.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dane, std::size_t rozmiar)
{
    c64kvfile d(1, 1);
    if (WczytajDokument(d, std::span(dane, rozmiar)) == BladQlm::Brak) {
        // Whatever reads without fault must write back to bytes that read the same.
        c64kvfile kopia(1, 1);
        const QByteArray b = ZapiszDokument(d);
        if (WczytajDokument(kopia, std::span(reinterpret_cast<const std::uint8_t*>(b.constData()), std::size_t(b.size())))
                != BladQlm::Brak
            || !RowneDokumenty(d, kopia))
            __builtin_trap();
    }
    return 0;
}
