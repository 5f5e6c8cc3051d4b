/* Fortran 77 run time: the I/O statement entries, conditions, the unit
 * table's set-up and inquiries, and storage.
 *
 * A statement entry (RSF1## ... BACK##, IO_INTERFACE#, IOSTART#) takes the
 * specifier list as its arguments: the address of an INTEGER*2 count N,
 * N/2 pairs (address of a 16-bit code word, address of the value), then one
 * length word for each specifier that takes one, in the order of the pairs.
 * Code word: bits 0-5 the specifier number, bits 8-13 the value's kind.
 * The list is read through its first word's address; C callers declare the
 * entries variadic.  Other entries: every argument by reference.
 */
#ifndef OMBRA_IO_H
#define OMBRA_IO_H

#include "rt_api.h"

RT_BEGIN_DECLS

RT_API int32_t RSF1_hh(const int16_t *count, ...) RT_SYMBOL("RSF1##");
RT_API int32_t WSF1_hh(const int16_t *count, ...) RT_SYMBOL("WSF1##");
RT_API int32_t ENDF_hh(const int16_t *count, ...) RT_SYMBOL("ENDF##");
RT_API int32_t RWIN_hh(const int16_t *count, ...) RT_SYMBOL("RWIN##");
RT_API int32_t BACK_hh(const int16_t *count, ...) RT_SYMBOL("BACK##");
RT_API int32_t OPEN_hh(const int16_t *count, ...) RT_SYMBOL("OPEN##");
RT_API int32_t CLOS_hh(const int16_t *count, ...) RT_SYMBOL("CLOS##");
RT_API int32_t INQR_hh(const int16_t *count, ...) RT_SYMBOL("INQR##");
RT_API int32_t RSU1_hh(const int16_t *count, ...) RT_SYMBOL("RSU1##");
RT_API int32_t WSU1_hh(const int16_t *count, ...) RT_SYMBOL("WSU1##");
RT_API int32_t RDF1_hh(const int16_t *count, ...) RT_SYMBOL("RDF1##");
RT_API int32_t WDF1_hh(const int16_t *count, ...) RT_SYMBOL("WDF1##");
RT_API int32_t RDU1_hh(const int16_t *count, ...) RT_SYMBOL("RDU1##");
RT_API int32_t WDU1_hh(const int16_t *count, ...) RT_SYMBOL("WDU1##");
RT_API int32_t RNML_hh(const int16_t *count, ...) RT_SYMBOL("RNML##");
RT_API int32_t WNML_hh(const int16_t *count, ...) RT_SYMBOL("WNML##");
RT_API int32_t IO_INTERFACE_h(const int16_t *count, ...) RT_SYMBOL("IO_INTERFACE#");
RT_API int32_t IOSTART_h(const int16_t *count, ...) RT_SYMBOL("IOSTART#");
RT_API int32_t IOSTART1_h(int32_t ignored, const int16_t *count, ...) RT_SYMBOL("IOSTART1#");

RT_API void INITIO_h(void) RT_SYMBOL("INITIO#");
RT_API void CLOSE_UNITS_h(void) RT_SYMBOL("CLOSE_UNITS#");
RT_API void IOERR_h(const int16_t *n) RT_SYMBOL("IOERR#");
RT_API void IOEOF_h(void) RT_SYMBOL("IOEOF#");
RT_API void IOPER_h(const int16_t *code, const char *name) RT_SYMBOL("IOPER#");

RT_API void GET_CURRENT_FORTRAN_UNIT_h(int16_t *unit) RT_SYMBOL("GET_CURRENT_FORTRAN_UNIT#");
RT_API void GET_CURRENT_FORTRAN_IO_h(int16_t *unit, int32_t *rec, int32_t *recl, int16_t *flags,
                                     int32_t *pos) RT_SYMBOL("GET_CURRENT_FORTRAN_IO#");
RT_API void GET_IOBUFFER_ADDRESS_h(int32_t *address, int32_t *len) RT_SYMBOL("GET_IOBUFFER_ADDRESS#");

RT_API void GET_STORAGE_h(int32_t *p, const int32_t *n) RT_SYMBOL("GET_STORAGE#");
RT_API void RETURN_STORAGE_h(const int32_t *p) RT_SYMBOL("RETURN_STORAGE#");
RT_API void SHRINK_STORAGE_h(int32_t *p, const int32_t *n) RT_SYMBOL("SHRINK_STORAGE#");
RT_API int32_t ALLOCSTR_h(const char *text, int32_t text_len) RT_SYMBOL("ALLOCSTR#");
/* Returns the area's address, in the caller's own frame: the caller's stack
 * top moves down, so only code that addresses its frame through ebp may
 * call it. */
RT_API void *LOCAL_SPACE_h(const int32_t *n) RT_SYMBOL("LOCAL_SPACE#");

/* Formats: the next data descriptor of the statement's format. */
RT_API void FMT_h(void) RT_SYMBOL("FMT#");
RT_API void RTF_h(void) RT_SYMBOL("RTF#");
RT_API void TRSLASH_h(int16_t *n) RT_SYMBOL("TRSLASH#");

/* Formatted transfers: the start, the end and the record layer. */
RT_API void RSF1_h(void) RT_SYMBOL("RSF1#");
RT_API void WSF2_h(void) RT_SYMBOL("WSF2#");
RT_API void INITL_h(void) RT_SYMBOL("INITL#");
RT_API void FREV_h(void) RT_SYMBOL("FREV#");
RT_API void RSF3_h(void) RT_SYMBOL("RSF3#");
RT_API void WSF3_h(void) RT_SYMBOL("WSF3#");
RT_API void ZBUFF_h(const int16_t *n) RT_SYMBOL("ZBUFF#");
RT_API void EMPTY_h(const int16_t *handle, int16_t *error) RT_SYMBOL("EMPTY#");

/* Item routines: N elements from ITEM, each with the next data descriptor
 * (COMPLEX: N elements of two parts each). */
RT_API void I1_hWSF(void *item, const int32_t *n) RT_SYMBOL("I1#WSF");
RT_API void I1_hRSF(void *item, const int32_t *n) RT_SYMBOL("I1#RSF");
RT_API void I2_hWSF(void *item, const int32_t *n) RT_SYMBOL("I2#WSF");
RT_API void I2_hRSF(void *item, const int32_t *n) RT_SYMBOL("I2#RSF");
RT_API void I4_hWSF(void *item, const int32_t *n) RT_SYMBOL("I4#WSF");
RT_API void I4_hRSF(void *item, const int32_t *n) RT_SYMBOL("I4#RSF");
RT_API void R4_hWSF(void *item, const int32_t *n) RT_SYMBOL("R4#WSF");
RT_API void R4_hRSF(void *item, const int32_t *n) RT_SYMBOL("R4#RSF");
RT_API void D8_hWSF(void *item, const int32_t *n) RT_SYMBOL("D8#WSF");
RT_API void D8_hRSF(void *item, const int32_t *n) RT_SYMBOL("D8#RSF");
RT_API void C8_hWSF(void *item, const int32_t *n) RT_SYMBOL("C8#WSF");
RT_API void C8_hRSF(void *item, const int32_t *n) RT_SYMBOL("C8#RSF");
RT_API void CD_hWSF(void *item, const int32_t *n) RT_SYMBOL("CD#WSF");
RT_API void CD_hRSF(void *item, const int32_t *n) RT_SYMBOL("CD#RSF");
RT_API void L1_hWSF(void *item, const int32_t *n) RT_SYMBOL("L1#WSF");
RT_API void L1_hRSF(void *item, const int32_t *n) RT_SYMBOL("L1#RSF");
RT_API void L2_hWSF(void *item, const int32_t *n) RT_SYMBOL("L2#WSF");
RT_API void L2_hRSF(void *item, const int32_t *n) RT_SYMBOL("L2#RSF");
RT_API void L4_hWSF(void *item, const int32_t *n) RT_SYMBOL("L4#WSF");
RT_API void L4_hRSF(void *item, const int32_t *n) RT_SYMBOL("L4#RSF");
RT_API void CH_hWSF(const char *item, const int32_t *n, int32_t len) RT_SYMBOL("CH#WSF");
RT_API void CH_hRSF(char *item, const int32_t *n, int32_t len) RT_SYMBOL("CH#RSF");
RT_API void CVD_h(const double *x, int16_t *sign, int16_t *digits, int16_t *exp, const int16_t *n) RT_SYMBOL("CVD#");
/* Over the current item (its address and size in the statement fields):
 * A editing of a non-character item, B/O/Z input, an integer in words. */
RT_API void AWRIT_h(void) RT_SYMBOL("AWRIT#");
RT_API void AREAD_h(void) RT_SYMBOL("AREAD#");
RT_API void OREAD_h(void) RT_SYMBOL("OREAD#");
RT_API void TEXTINT_h(void) RT_SYMBOL("TEXTINT#");
RT_API void BED_hI(void) RT_SYMBOL("BED#I");
RT_API void BED_hDP(void) RT_SYMBOL("BED#DP");

/* Unformatted statements: the starts, the items (N elements of |SIZE|
 * bytes, or LEN bytes when SIZE is 1, a CHARACTER item), the ends, and the
 * positioning of a direct unit at record REC. */
RT_API void RSU1_h(void) RT_SYMBOL("RSU1#");
RT_API void RSU2_h(void) RT_SYMBOL("RSU2#");
RT_API void XSUX_h(void *item, const int32_t *n, const int16_t *size, int32_t len) RT_SYMBOL("XSUX#");
RT_API void WSU2_h(void) RT_SYMBOL("WSU2#");
RT_API void RDU1_h(void) RT_SYMBOL("RDU1#");
RT_API void DAPOS_h(void) RT_SYMBOL("DAPOS#");
RT_API void RDU2_h(void) RT_SYMBOL("RDU2#");
RT_API void WDU2_h(void) RT_SYMBOL("WDU2#");
/* Records written while bit 0 of FLAG is set use the long form. */
RT_API void LONG_UNF_RECORDS_h(const int16_t *flag) RT_SYMBOL("LONG_UNF_RECORDS#");

/* List-directed input and NAMELIST statements.  LSTIN# finds the next
 * list-directed value for the item routines; the others serve RNML## and
 * WNML## over the group descriptor of the NAMELIST specifier. */
RT_API void LSTIN_h(void) RT_SYMBOL("LSTIN#");
RT_API void WNML_h(void) RT_SYMBOL("WNML#");
RT_API void WRTVAL_h(const uint32_t *address, const uint8_t *type, const int32_t *len) RT_SYMBOL("WRTVAL#");
RT_API void NMLWR_h(const char *text, const int32_t *n) RT_SYMBOL("NMLWR#");
RT_API void NMLWRLINE_h(void) RT_SYMBOL("NMLWRLINE#");
RT_API void RNML_h(void) RT_SYMBOL("RNML#");
RT_API void NMLSKPSPC_h(void) RT_SYMBOL("NMLSKPSPC#");
RT_API void NMLCHKID_h(const char *name, const int32_t *len, int32_t *match) RT_SYMBOL("NMLCHKID#");
RT_API void NMLRDID_h(char *buffer, int32_t *len) RT_SYMBOL("NMLRDID#");
RT_API void SRCHID_h(const char *name, const int32_t *len, uint32_t *entry) RT_SYMBOL("SRCHID#");
RT_API int32_t CALCOFF_h(const uint32_t *entry, const int32_t *subscripts) RT_SYMBOL("CALCOFF#");
RT_API void NMLRDIND_h(const uint32_t *entry, uint32_t *address, int32_t *first, int32_t *last,
                       int32_t *selected) RT_SYMBOL("NMLRDIND#");
RT_API void NMLRDARR_h(const uint32_t *entry) RT_SYMBOL("NMLRDARR#");
RT_API void RDVAL_h(const uint8_t *type, const uint32_t *address, const int32_t *len, const int32_t *first,
                    const int32_t *last, const int32_t *use_stored, const double *stored) RT_SYMBOL("RDVAL#");

/* OPEN, CLOSE and INQUIRE on the current unit, as the statement start calls
 * them: texts by address with a presence flag (non-zero when given) and
 * their lengths at the end; RECL= by address, null when absent. */
RT_API void OPEN_h(const int32_t *recl, const char *access, int32_t access_given, const char *blank,
                   int32_t blank_given, const char *form, int32_t form_given, const char *status,
                   int32_t status_given, const char *file, int32_t file_given, const char *filetype,
                   int32_t filetype_given, uint32_t routine, int32_t routine_given, int32_t access_len,
                   int32_t blank_len, int32_t form_len, int32_t status_len, int32_t file_len,
                   int32_t filetype_len) RT_SYMBOL("OPEN#");
RT_API void CLOSE_h(const char *status, int32_t status_given, const char *rename, int32_t rename_given,
                    int32_t status_len, int32_t rename_len) RT_SYMBOL("CLOSE#");
RT_API void CLOS1_h(void) RT_SYMBOL("CLOS1#");
/* Answers by address (0 when not asked), kinds and flags by value. */
RT_API void INQRE_h(int32_t unit_given, int32_t number_given, int32_t exist_only, void *number, char *access,
                    char *blank, void *exist, char *file, char *direct, char *form, char *formatted,
                    char *unformatted, char *name, char *sequential, int32_t name_involved, void *named,
                    void *opened, int32_t recl_kind, void *recl, int32_t nextrec_kind, void *nextrec, void *handle,
                    char *transparent, int32_t access_len, int32_t blank_len, int32_t file_len, int32_t direct_len,
                    int32_t form_len, int32_t formatted_len, int32_t unformatted_len, int32_t name_len,
                    int32_t sequential_len, int32_t transparent_len) RT_SYMBOL("INQRE#");

/* BACKSPACE, ENDFILE and REWIND of the current unit. */
RT_API void BACK_h(void) RT_SYMBOL("BACK#");
RT_API void ENDF_h(void) RT_SYMBOL("ENDF#");
RT_API void RWIN_h(void) RT_SYMBOL("RWIN#");

/* Units on a window (WINDOW: the host's window handle) and on the printer;
 * OPEN_TO_PRINTER1# is the printer units' device routine. */
RT_API void OPEN_TO_WINDOW_h(const int16_t *unit, const int32_t *window) RT_SYMBOL("OPEN_TO_WINDOW#");
RT_API void OPEN_TO_PRINTER_h(const int32_t *unit) RT_SYMBOL("OPEN_TO_PRINTER#");
RT_API void OPEN_TO_PRINTER1_h(char *buffer, const int32_t *capacity, int32_t *length, const int16_t *operation,
                               int16_t *error) RT_SYMBOL("OPEN_TO_PRINTER1#");

RT_END_DECLS

#endif
