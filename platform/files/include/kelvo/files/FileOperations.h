// The file layer's operations, by the names the application's procedures use.
//
// Every operation sets the running thread's current error (ThreadFileState.h): 0 on success, else an
// error number of ErrorCodes.h. Results that the application reads (a position, a reply, a flag) are
// return values; nothing throws. Call them on the thread that runs the cooperative threads, with the
// instances and views of the running cooperative thread.
#pragma once

#include "kelvo/files/FileInstance.h"
#include "kelvo/files/Key.h"
#include "kelvo/files/RecordPosition.h"
#include "kelvo/files/View.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kelvo::files {

/// Access modes of OPENfile.
inline constexpr int ReadOnlyDenyNone = 0x40;
inline constexpr int ReadWriteDenyNone = 0x42;
/// The open mode of a view.
inline constexpr int ViewOpenMode = 0x22;

// --- files ---------------------------------------------------------------------------------------------

/// Opens the instance's file; never creates it (2 when missing). `accessMode` is 0x42 (read and write,
/// others may read and write) or 0x40 (read only). 52 when the instance is open already; 32 when another
/// station holds the file locked longer than the open may wait (see "Recover=" in SENDfile).
void OPENfile(FileInstance& file, int accessMode = ReadWriteDenyNone);
/// Closes the instance (rolling back a transaction it still holds); harmless when closed.
void CLOSEfile(FileInstance& file);
/// Creates the file, empty, with its keys; never overwrites an existing file (54).
void CREATEfile(FileInstance& file);
/// Rebuilds the file's keys from its records (40 when the records hold duplicates of a unique key; the
/// keys then stay marked invalid).
void BUILDfile(FileInstance& file);
/// The file's name: the path of its data file.
[[nodiscard]] std::string NAMEfile(const FileInstance& file);
/// Passes a driver option and returns the driver's reply: "QUICKSCAN=on" or "QUICKSCAN=off" switch read-ahead
/// of the instance's views; "Recover=N" lets the next open wait up to N seconds for a lock held elsewhere.
/// Any other option answers 75.
std::string SENDfile(FileInstance& file, std::string_view option);

// --- keys ----------------------------------------------------------------------------------------------

/// Sets the key to its start: a view opened next reads its first record forward and its last backward.
void SETkey(Key& key);
/// Sets `key` before the first record whose value is not less than the value that `valueKey`'s component
/// holds in the record buffer (the browse passes the same key twice).
void SETkeykey(Key& key, const Key& valueKey);
/// Resets the key to a position: the next read of a view opened on it, in either direction, returns the
/// record at that position when it still exists.
void RESETkey(Key& key, std::string_view position);
/// The position in `key` of the record in the record buffer: its value there, and the current record's number.
[[nodiscard]] RecordPosition POSITIONkey(Key& key);
/// Re-reads the record that `position` names (by its record number) into the buffers and makes it current.
void REGETkey(Key& key, std::string_view position);
/// Whether a record other than the current one holds the record buffer's value in `key` (never for a blank
/// value in a key that leaves blanks out).
[[nodiscard]] bool DUPLICATEkey(Key& key);

// --- views ---------------------------------------------------------------------------------------------

/// Opens a view with mode 0x22 on the key its instance set or reset last, from where that key stands.
void OPENfile(View& view, int openMode);
/// Closes the view; harmless when closed.
void CLOSEfile(View& view);
/// Reads the next record in the view's key order; 33 at the end.
void NEXTfile(View& view);
/// Reads the previous record in the view's key order; 33 at the start.
void PREVIOUSfile(View& view);
/// The position of the record the view read last.
[[nodiscard]] RecordPosition POSITIONfile(View& view);
/// Resets the view to a position: the next read, in either direction, returns the record at that position
/// when it still exists, else its neighbour in that direction.
void RESETfile(View& view, std::string_view position);
/// Re-reads the record that `position` names into the view's instance and makes it current.
void REGETfile(View& view, std::string_view position);
/// WATCHfile of the view's instance.
void WATCHfile(View& view);

// --- records -------------------------------------------------------------------------------------------

/// Re-reads the record that `position` (from any key or view of this file) names, by its record number.
void REGETfile(FileInstance& file, std::string_view position);
/// Reads record number `pointer` and makes it current; 33 when there is none (pointer 0 never names one),
/// which leaves no current record.
void GETfileptr(FileInstance& file, std::int64_t pointer);
/// Reads the record with the smallest record number above `after` and makes it current; 33 when there is
/// none. Walks the whole file in record-number order (records with blank keys included), for tools.
void NEXTfileptr(FileInstance& file, std::int64_t after);
/// Adds the record buffer and memo as a new record, which becomes current; 40 on a duplicate unique key.
void ADDfile(FileInstance& file);
/// Writes the record buffer and memo over the current record; 33 without one (or when it is gone), 89
/// when it was read under WATCHfile and another station changed it since, 40 on a duplicate unique key.
void PUTfile(FileInstance& file);
/// Removes the current record, with the same checks as PUTfile; afterwards there is no current record.
void DELETEfile(FileInstance& file);
/// Arms the change check: the next read remembers the record's change counter for the writes after it.
void WATCHfile(FileInstance& file);

// --- transactions ----------------------------------------------------------------------------------------

/// Locks the files and starts a transaction on them, waiting at most `seconds` for locks that other
/// stations hold (32 when that is not enough; nothing is then locked).
void LOGOUTfiles(int seconds, std::span<FileInstance* const> files);
/// LOGOUTfiles over the files given.
template <class... Files> void LOGOUTfiles(int seconds, Files&... files) {
    FileInstance* const list[] = {&files...};
    LOGOUTfiles(seconds, std::span<FileInstance* const>(list));
}
/// Ends the running transaction keeping its writes, and releases the locks; 56 when none runs. Waits out
/// readers at other stations for up to twice the write wait (32 past that); 37 when a file of the transaction
/// was closed before it. On an error the transaction ends undone, save files committed before the failure.
void COMMIT();
/// Ends the running transaction undoing its writes, and releases the locks; harmless when none runs.
void ROLLBACK();

} // namespace kelvo::files
