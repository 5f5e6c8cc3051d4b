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

/* IOF77#_: the Fortran 77 I/O control block.  In order: the unit table, the
 * per-unit arrays, the statement fields (with the format state, the record
 * fields and the record buffer), the device routines, the current buffer
 * pointer and the saved caller state (all cleared by INITIO#), then the
 * constant statement-property tables and the error-message table. */
#define OMBRA_UNIT_SLOTS 151
#define OMBRA_MESSAGE_COUNT 191
#define OMBRA_MESSAGE_TEXT 7810
#define OMBRA_RECORD_BUFFER 32767
#define OMBRA_RECORD_SPARE 5
#define OMBRA_FORMAT_LEVELS 20
#define OMBRA_TEXT_LEVELS 6

/* Unit-table entry bits. */
#define OMBRA_UNIT_HANDLE 0x0000807Fu /* the handle as the file routines receive it */
#define OMBRA_UNIT_READONLY (1u << 8)
#define OMBRA_UNIT_RECL_GIVEN (1u << 9)
#define OMBRA_UNIT_READ_SINCE_WRITE (1u << 10)
#define OMBRA_UNIT_LINE_OPEN (1u << 11)
#define OMBRA_UNIT_BACKSPACED (1u << 12)
#define OMBRA_UNIT_REWOUND (1u << 13)
#define OMBRA_UNIT_DEVICE_SHIFT 16
#define OMBRA_UNIT_DEVICE (0xFu << 16)
#define OMBRA_UNIT_TRANSPARENT (1u << 21)
#define OMBRA_UNIT_READING (1u << 22)
#define OMBRA_UNIT_WRITING (1u << 23)
#define OMBRA_UNIT_APPEND (1u << 24)
#define OMBRA_UNIT_SCRATCH (1u << 25)
#define OMBRA_UNIT_AT_EOF (1u << 26)
#define OMBRA_UNIT_OPENED (1u << 27)
#define OMBRA_UNIT_DIRECT (1u << 28)
#define OMBRA_UNIT_FORMATTED (1u << 29)
#define OMBRA_UNIT_BLANK_NULL (1u << 30)
#define OMBRA_UNIT_CONNECTED (1u << 31)

/* The state of one statement.  Cleared at each statement start unless noted. */
struct ombra_io_statement {
  int16_t statement_code;        /*    0: 1-16; kept from the entry */
  int16_t current_unit;          /*    2: -1 while not tied to an external unit */
  int16_t handle;                /*    4: low half of the unit's entry, masked 0x807F */
  int16_t iostat_kind;           /*    6: kind code of the IOSTAT= variable */
  uint32_t err_label;            /*    8: code address, 0 when absent */
  uint32_t end_label;            /*   12 */
  uint32_t iostat_address;       /*   16: 0 when absent */
  uint32_t format_address;       /*   20: compiled format, 1 for a text format */
  uint32_t text_format_address;  /*   24: a format held in a variable */
  int32_t text_format_length;    /*   28 */
  int32_t text_format_position;  /*   32: 1-based position of the next character */
  int32_t rec;                   /*   36: REC= (zero-extended) */
  int32_t internal_file;         /*   40: non-zero for an internal file */
  uint32_t internal_start;       /*   44: next internal record */
  uint32_t internal_end;         /*   48: end of the internal file */
  int32_t internal_record_length;/*   52 */
  int32_t internal_record_count; /*   56: records not yet transferred */
  int32_t ansi_flag;             /*   60 */
  uint32_t namelist_group;       /*   64 */
  int32_t error_word;            /*   68: set by every error of the statement */
  int32_t io_in_progress;        /*   72: set by compiled code around an output list */
  /* Format control, set by FMT# and RTF#. */
  int16_t descriptor;            /*   76: code of the current data descriptor */
  int16_t repeat_remaining;      /*   78 */
  int16_t w;                     /*   80 */
  int16_t d;                     /*   82 */
  int16_t m;                     /*   84: -1 when absent */
  int16_t e;                     /*   86: -1 when absent */
  int32_t blank_mode;            /*   88: 1 blanks ignored (BN), 0 zeros (BZ) */
  int16_t scale_factor;          /*   92 */
  int16_t sign_mode;             /*   94: 1 SP, -1 SS, 0 S */
  int32_t data_seen;             /*   96: data descriptors since the last reversion */
  int32_t items_remain;          /*  100 */
  int32_t no_newline;            /*  104 */
  int32_t pending_skip;          /*  108 */
  uint32_t format_pointer;       /*  112: next compiled element, 1 for a text format */
  int32_t text_character;        /*  116: current character of a text format */
  int16_t text_level;            /*  120: open groups of a text format */
  int16_t group_counter[OMBRA_FORMAT_LEVELS + 1]; /* 122: compiled groups, by level 1-20 */
  int32_t text_group_start[OMBRA_TEXT_LEVELS + 1]; /* 164: text groups, by level 1-6 */
  int16_t text_group_count[OMBRA_TEXT_LEVELS + 1]; /* 192 */
  int16_t text_reversion_count;  /*  206: repeat count of the reversion group */
  int32_t text_reversion_point;  /*  208: position of the reversion group, 0 none */
  /* Record fields, addresses into the record buffer. */
  uint32_t record_start;         /*  212 */
  uint32_t position;             /*  216 */
  uint32_t high_water;           /*  220 */
  uint32_t blank_limit;          /*  224: end of the characters known blank or read */
  uint32_t record_end;           /*  228: last character of the record: start + L - 1 */
  int32_t record_length;         /*  232: L */
  int32_t item_size;             /*  236 */
  uint32_t item_address;         /*  240 */
  int32_t end_of_file;           /*  244: set when no record could be read */
  int32_t list_type;             /*  248: type code of the last list-directed value */
  int32_t list_length;           /*  252: its length (character values) */
  uint8_t list_value[16];        /*  256: the value itself */
  int32_t inside_complex;        /*  272: the real part of a list-directed complex */
  char console_prompt[2];        /*  276: written before a console read unless blank */
  int16_t reserved;              /*  278 */
  int32_t overflow_display;      /*  280: overflowing reals show their value */
  uint8_t spare_before[OMBRA_RECORD_SPARE];   /*  284 */
  char buffer[OMBRA_RECORD_BUFFER];           /*  289: the record buffer */
  uint8_t spare_after[OMBRA_RECORD_SPARE];    /* 33056 */
  uint8_t reserved2[3];                       /* 33061 */
  int32_t initialised;           /* 33064: set once INITIO# has run; not cleared */
};                               /* 33068 bytes */

struct ombra_iof77_block {
  uint32_t unit_table[OMBRA_UNIT_SLOTS];       /*     0: 0 = not connected */
  int32_t recl[OMBRA_UNIT_SLOTS];              /*   604 */
  int32_t record_number[OMBRA_UNIT_SLOTS];     /*  1208 */
  int32_t record_count[OMBRA_UNIT_SLOTS];      /*  1812 */
  struct ombra_io_statement io;                /*  2416: statement fields */
  uint32_t driver[OMBRA_UNIT_SLOTS];           /* 35484: user device routines */
  uint32_t current_buffer;                     /* 36088 */
  uint32_t saved_caller[3];                    /* 36092: frame, register, stack position */
  uint8_t properties[5][17];                   /* 36104: input, output, formatted
                                                  sequential, formatted direct, direct;
                                                  indexed by statement code 1-16 */
  uint8_t reserved;                            /* 36189 */
  int16_t message_index[OMBRA_MESSAGE_COUNT + 1]; /* 36190: count, then 1-based starts */
  char message_text[OMBRA_MESSAGE_TEXT];       /* 36574: each message ends in '#' */
};                                             /* 44384 bytes */

RT_API extern struct ombra_libcom_block LIBCOM_h_ RT_SYMBOL("LIBCOM#_");
RT_API extern struct ombra_lib_block LIB_h_ RT_SYMBOL("LIB#_");
RT_API extern struct ombra_iof77_block IOF77_h_ RT_SYMBOL("IOF77#_");

RT_END_DECLS

#endif
