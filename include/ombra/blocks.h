/* Fortran 77 run time: the three exported data blocks.
 *
 * Compiled programs and debuggers address these blocks directly, so every
 * size and offset below is part of the interface (the library checks them
 * at compile time).  Storage no initialisation sets holds the byte 0x80 in
 * every position, the compiler's "undefined" pattern; the exceptions are
 * named at each field.  Addresses are 32-bit words.
 */
#ifndef OMBRA_BLOCKS_H
#define OMBRA_BLOCKS_H

#include "rt_api.h"

RT_BEGIN_DECLS

/* LIBCOM#_: the debugger mailbox, start-up flags and the text-drawing state. */
struct ombra_libcom_block {
  int32_t fail_state;        /*  0: -1 after initialisation, 1 while a report waits */
  uint32_t fail_message;     /*  4: address of the waiting report, 0 when none */
  int32_t initialised_flag;  /*  8: initialisation has completed */
  int32_t preexit_flag;      /* 12: armed by PREEXIT_INIT#; initially 0 */
  uint32_t font_block;       /* 16: loaded glyph data, 0 until loaded */
  int16_t font_code;         /* 20 */
  int16_t reserved;          /* 22 */
  double scale;              /* 24: text size factor */
  double cos_angle;          /* 32 */
  double sin_angle;          /* 40 */
  double c1;                 /* 48: y-axis factors of the slant */
  double c2;                 /* 56 */
};                           /* 64 bytes */

/* The raw file handles 0-99: six parallel arrays indexed by handle.  All zero
 * before initialisation (a zero name record means "not open"). */
#define OMBRA_HANDLE_COUNT 100
struct ombra_handle_table {
  uint32_t path_record[OMBRA_HANDLE_COUNT];    /* address of the name record, 0 when closed */
  uint32_t access_mode[OMBRA_HANDLE_COUNT];    /* 1 read, 2 write, 4 read and write */
  uint32_t cache_buffer[OMBRA_HANDLE_COUNT];   /* address of the read cache, 0 when none */
  uint32_t cache_length[OMBRA_HANDLE_COUNT];   /* valid bytes in the cache */
  uint32_t cache_position[OMBRA_HANDLE_COUNT]; /* file position of the cache's first byte */
  uint32_t cache_offset[OMBRA_HANDLE_COUNT];   /* next unread byte within the cache */
};                                             /* 2400 bytes */

/* LIB#_: library state. */
struct ombra_lib_block {
  int32_t debugger_flag;          /*    0: bit 0 set by an attached debugger */
  int32_t argument_count;         /*    4 */
  uint32_t argument_vector;       /*    8 */
  int32_t next_argument;          /*   12 */
  int16_t error_unit;             /*   16: unit of the report header; 0 none, -1 internal */
  int16_t dump_core_flag;         /*   18 */
  char quit_message[80];          /*   20 */
  int32_t temporary_path_flag;    /*  100 */
  uint32_t console_handles[3];    /*  104: standard input, output, error */
  uint32_t random_state[2];       /*  116 */
  int32_t polygon_chains[8];      /*  124: first record of each chain, -1 when empty */
  char error_string[80];          /*  156: substituted for "%1" */
  char report_buffer[160];        /*  236: reports collected for a debugger; initially blank */
  int32_t type_checks_suppressed; /*  396 */
  uint32_t argument_list_start;   /*  400: caller's type codes during an argument check */
  struct ombra_handle_table handles; /* 404 */
};                                /* 2804 bytes */

/* IOF77#_: the Fortran 77 I/O control block.  The unit table and statement
 * state belong to the I/O system; the block ends with the constant
 * statement-property tables and the error-message table. */
#define OMBRA_UNIT_SLOTS 151
#define OMBRA_STATEMENT_AREA 256
#define OMBRA_MESSAGE_COUNT 191
#define OMBRA_MESSAGE_TEXT 7810
struct ombra_iof77_block {
  uint32_t unit_table[OMBRA_UNIT_SLOTS];       /*     0: 0 = not connected */
  int32_t recl[OMBRA_UNIT_SLOTS];              /*   604 */
  int32_t record_number[OMBRA_UNIT_SLOTS];     /*  1208 */
  int32_t record_count[OMBRA_UNIT_SLOTS];      /*  1812 */
  int32_t io_initialised;                      /*  2416: set once the unit table is set up */
  uint8_t statement[OMBRA_STATEMENT_AREA];     /*  2420: statement fields of the I/O system */
  uint32_t driver[OMBRA_UNIT_SLOTS];           /*  2676: user device routines */
  uint32_t current_buffer;                     /*  3280 */
  uint32_t saved_caller[3];                    /*  3284: frame, register, stack position */
  uint8_t properties[5][17];                   /*  3296: input, output, formatted
                                                  sequential, formatted direct, direct;
                                                  indexed by statement code 1-16 */
  uint8_t reserved;                            /*  3381 */
  int16_t message_index[OMBRA_MESSAGE_COUNT + 1]; /* 3382: count, then 1-based starts */
  char message_text[OMBRA_MESSAGE_TEXT];       /*  3766: each message ends in '#' */
};                                             /* 11576 bytes */

RT_API extern struct ombra_libcom_block LIBCOM_h_ RT_SYMBOL("LIBCOM#_");
RT_API extern struct ombra_lib_block LIB_h_ RT_SYMBOL("LIB#_");
RT_API extern struct ombra_iof77_block IOF77_h_ RT_SYMBOL("IOF77#_");

RT_END_DECLS

#endif
