// The registers the benchmarks run on: demo registers of 10 k, 100 k and 1 M grantees, made once by
// kelvo-admin in $KELVO_BENCH_DIR (default: /tmp/kelvo-bench) and reused by later runs, each opened as a raw
// SQLCipher connection keyed here (never through the file layer, so that nothing the layer keeps per process,
// such as a derived key, is warmed by the yardstick), with the places the benchmarks start from; the file
// layer's benchmarks also open them through the layer.
#pragma once

#include "Sqlite.h"

#include "kelvo/files/FileDeclaration.h"
#include "kelvo/files/FileInstance.h"
#include "kelvo/files/RecordPosition.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kelvo::bench {

/// Keys of the grantee declaration.
enum BenchKey : std::size_t { ByCode = 0, ByName = 1 };

/// One benchmark register, open.
struct BenchRegister {
    std::size_t records = 0;
    files::FileDeclaration declaration;
    std::unique_ptr<files::FileInstance> file; ///< Through the file layer: only after layerRegister().
    files::detail::DatabaseHandle raw;         ///< The same file, raw.
    /// The entry at the middle of each key, as (value, record number) and, after layerRegister(), as the
    /// layer's position.
    files::RecordPosition middlePosition[2];
    std::string middleValue[2];
    std::int64_t middleNumber[2] = {0, 0};
};

/// The register of `records` demo grantees, made when missing and opened raw; stops the process when it
/// cannot be had.
[[nodiscard]] BenchRegister& benchRegister(std::size_t records);

/// benchRegister(records), also opened through the file layer.
[[nodiscard]] BenchRegister& layerRegister(std::size_t records);

/// Opens `path` raw and keys it with the owner password and the register's cipher settings, deriving the key
/// afresh; false when it cannot.
[[nodiscard]] bool openRaw(const std::string& path, files::detail::DatabaseHandle& db);

} // namespace kelvo::bench
