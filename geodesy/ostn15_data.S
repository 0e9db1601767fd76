/* SPDX-License-Identifier: MIT */
/* OSTN15's horizontal shifts, built into the library as they are published: the two files
   of data/ostn15/ byte for byte, each with its size in bytes beside it. The data is
   read-only; a program maps it with the rest of its read-only data, and the system reads
   in only the pages that a conversion touches, so nothing is done at start-up.

   OSTN15_EAST_FILE and OSTN15_NORTH_FILE name the two files (set by the build). The
   symbols are declared in ostn15_grid.h. */

#if __SIZEOF_SIZE_T__ == 8
#define SIZE_T_VALUE .quad
#else
#define SIZE_T_VALUE .long
#endif

/* The bytes of `file` as the array `name`, and their count as the size_t `name`_size. */
#define EMBED(name, file)                               \
        .globl name;                                    \
        .type name, %object;                            \
        .balign 16;                                     \
name:   .incbin file;                                   \
name##_end:                                             \
        .size name, name##_end - name;                  \
        .globl name##_size;                             \
        .type name##_size, %object;                     \
        .balign __SIZEOF_SIZE_T__;                      \
name##_size:                                            \
        SIZE_T_VALUE name##_end - name;                 \
        .size name##_size, __SIZEOF_SIZE_T__

/* The shifts are kept apart from the program's other read-only data, on 64 KiB
   boundaries: the kernel maps up to 64 KiB around a faulting page, and so a program that
   reads its other constants does not map shifts it never reads. */
        .section .rodata.isles_ostn15, "a"
        .balign 65536
        EMBED(isles_ostn15_east_shifts, OSTN15_EAST_FILE)
        EMBED(isles_ostn15_north_shifts, OSTN15_NORTH_FILE)
        .balign 65536

/* The library needs no executable stack. */
        .section .note.GNU-stack, "", %progbits
