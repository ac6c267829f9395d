// The registers the benchmarks run on: demo registers of 10 k, 100 k and 1 M grantees, made once by
// kelvo-admin in $KELVO_BENCH_DIR (default: /tmp/kelvo-bench) and reused by later runs, each opened once
// through the file layer and once as a raw SQLCipher connection, with the places the benchmarks start from.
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
    std::unique_ptr<files::FileInstance> file; ///< Through the file layer.
    files::detail::DatabaseHandle raw;         ///< The same file, raw.
    /// The entry at the middle of each key, as the layer's position and as (value, record number).
    files::RecordPosition middlePosition[2];
    std::string middleValue[2];
    std::int64_t middleNumber[2] = {0, 0};
};

/// The register of `records` demo grantees, made when missing; stops the process when it cannot be had.
[[nodiscard]] BenchRegister& benchRegister(std::size_t records);

} // namespace kelvo::bench
