// Exported from a PETSCII editor
#include <stdint.h>
unsigned char frame0000[]={// border,bg,chars,colors
11,0,
1,2,3,
0x20,0xA0,0101,
7,2,14,
15,1,0xF5,
};
char bufor[16];
const unsigned char frame0001[] = { 14, 6, /* codes */ 81, 81, 81, 81, 81, 81, 1u, 1, 1, 1, 1, 1 };
/* META: 3 2 C64 lower */
