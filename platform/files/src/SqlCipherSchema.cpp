// The SQL texts of the SQLCipher driver.
#include "SqlCipherSchema.h"

namespace kelvo::files::detail {

namespace {
// Double quotes let a declared name be an SQL keyword or hold characters such as a hyphen.
std::string quoted(const std::string& name) {
    return "\"" + name + "\"";
}
} // namespace

std::string SqlCipherSchema::keyColumn(std::size_t key) const {
    return quoted("k_" + declaration_.keys[key].name);
}

// Left unquoted because checkRegister binds it as text to compare with sqlite_master.name;
// createIndex and indexedBy add the quotes themselves.
std::string SqlCipherSchema::indexName(std::size_t key) const {
    return "i_" + declaration_.keys[key].name;
}

std::string SqlCipherSchema::indexedBy(std::size_t key) const {
    return " INDEXED BY " + quoted(indexName(key));
}

// A blank key value is the empty blob. SQLite uses a partial index only where the query implies
// the index's own condition, and INDEXED BY makes the prepare fail otherwise, so this term must
// match the WHERE in createIndex.
std::string SqlCipherSchema::entered(std::size_t key) const {
    return declaration_.keys[key].blanksNotEntered ? keyColumn(key) + " <> x'' AND " : "";
}

std::string SqlCipherSchema::fieldColumns() const {
    std::string columns;
    for (const auto& field : declaration_.fields) {
        columns += ", " + quoted("f_" + field.name);
    }
    return columns;
}

// decodeRecord and memoColumn rely on this order: with three fields, recno is column 0, changes 1,
// the fields 2 to 4, the memo 5 and, in key reads, the key value 6.
std::string SqlCipherSchema::recordColumns() const {
    return "recno, changes" + fieldColumns() + ", memo";
}

std::string SqlCipherSchema::createRecordsTable() const {
    // AUTOINCREMENT keeps the number of a deleted record from being given out again. As recno is
    // the rowid, each index entry ends with it, so equal key values lie in record-number order
    // without a sort.
    std::string sql = "CREATE TABLE records (recno INTEGER PRIMARY KEY AUTOINCREMENT, changes INTEGER NOT NULL";
    for (const auto& field : declaration_.fields) {
        sql += ", " + quoted("f_" + field.name) + " BLOB NOT NULL";
    }
    sql += ", memo BLOB NOT NULL";
    for (std::size_t key = 0; key < declaration_.keys.size(); ++key) {
        sql += ", " + keyColumn(key) + " BLOB NOT NULL";
    }
    return sql + ")";
}

std::string SqlCipherSchema::createMetaTable() const {
    return "CREATE TABLE kelvo_meta (name TEXT PRIMARY KEY, value TEXT NOT NULL)";
}

std::string SqlCipherSchema::insertMeta() const {
    return "INSERT INTO kelvo_meta (name, value) VALUES ('format', '1'), ('layout', ?1), ('keys', 'valid')";
}

std::string SqlCipherSchema::createIndex(std::size_t key) const {
    const auto& declared = declaration_.keys[key];
    std::string sql = std::string("CREATE ") + (declared.unique ? "UNIQUE " : "") + "INDEX " + quoted(indexName(key)) +
                      " ON records (" + keyColumn(key) + ")";
    // Blank values stay out of the index, so a unique key accepts many records with a blank value.
    if (declared.blanksNotEntered) {
        sql += " WHERE " + keyColumn(key) + " <> x''";
    }
    return sql;
}

std::string SqlCipherSchema::readByNumber() const {
    return "SELECT " + recordColumns() + " FROM records WHERE recno = ?1";
}

std::string SqlCipherSchema::readInNumberOrder() const {
    return "SELECT " + recordColumns() + " FROM records WHERE recno > ?1 ORDER BY recno LIMIT ?2";
}

// With entries B/7, B/9, C/2, C/5, D/1, place B/7 and limit 3, the first arm gives B/9, the second
// C/2, C/5, D/1, and the outer limit cuts the result to B/9, C/2, C/5. Each arm sits in its own
// subquery because SQLite takes no ORDER BY or LIMIT directly on an arm of a UNION ALL.
std::string SqlCipherSchema::readForward(std::size_t key) const {
    auto column = keyColumn(key);
    auto select =
        "SELECT " + recordColumns() + ", " + column + " FROM records" + indexedBy(key) + " WHERE " + entered(key);
    return "SELECT * FROM (" + select + column + " = ?1 AND recno > ?2 ORDER BY recno LIMIT ?3)" +
           " UNION ALL SELECT * FROM (" + select + column + " > ?1 ORDER BY " + column + ", recno LIMIT ?3)" +
           " LIMIT ?3";
}

// Mirrors readForward: with A/4, B/3, B/7, place B/7 and limit 2, the arms give B/3, then A/4.
// Both columns must descend, or a run of equal values would come out upwards.
std::string SqlCipherSchema::readBackward(std::size_t key) const {
    auto column = keyColumn(key);
    auto select =
        "SELECT " + recordColumns() + ", " + column + " FROM records" + indexedBy(key) + " WHERE " + entered(key);
    return "SELECT * FROM (" + select + column + " = ?1 AND recno < ?2 ORDER BY recno DESC LIMIT ?3)" +
           " UNION ALL SELECT * FROM (" + select + column + " < ?1 ORDER BY " + column + " DESC, recno DESC LIMIT ?3)" +
           " LIMIT ?3";
}

std::string SqlCipherSchema::readFromEnd(std::size_t key) const {
    auto column = keyColumn(key);
    // The condition stands alone here, so entered() with its trailing AND does not fit.
    std::string where = declaration_.keys[key].blanksNotEntered ? " WHERE " + column + " <> x''" : "";
    return "SELECT " + recordColumns() + ", " + column + " FROM records" + indexedBy(key) + where + " ORDER BY " +
           column + " DESC, recno DESC LIMIT ?1";
}

// Two fields and one key take ?1 and ?2, the memo ?3 and the key value ?4. SQLite assigns recno,
// and the change counter starts at 1.
std::string SqlCipherSchema::insertRecord() const {
    std::string columns = "changes";
    std::string values = "1";
    int parameter = 1;
    for (const auto& field : declaration_.fields) {
        columns += ", " + quoted("f_" + field.name);
        values += ", ?" + std::to_string(parameter++);
    }
    columns += ", memo";
    values += ", ?" + std::to_string(parameter++);
    for (std::size_t key = 0; key < declaration_.keys.size(); ++key) {
        columns += ", " + keyColumn(key);
        values += ", ?" + std::to_string(parameter++);
    }
    return "INSERT INTO records (" + columns + ") VALUES (" + values + ")";
}

std::string SqlCipherSchema::updateRecord() const {
    std::string sql = "UPDATE records SET changes = changes + 1";
    int parameter = 1;
    for (const auto& field : declaration_.fields) {
        sql += ", " + quoted("f_" + field.name) + " = ?" + std::to_string(parameter++);
    }
    sql += ", memo = ?" + std::to_string(parameter++);
    for (std::size_t key = 0; key < declaration_.keys.size(); ++key) {
        sql += ", " + keyColumn(key) + " = ?" + std::to_string(parameter++);
    }
    // With two fields and one key the number is ?5 and the expected counter ?6. A missing record
    // and a counter that differs both change no row and raise no error; NULL skips the counter
    // test.
    auto number = std::to_string(parameter);
    auto expected = std::to_string(parameter + 1);
    return sql + " WHERE recno = ?" + number + " AND (?" + expected + " IS NULL OR changes = ?" + expected + ")";
}

std::string SqlCipherSchema::deleteRecord() const {
    return "DELETE FROM records WHERE recno = ?1 AND (?2 IS NULL OR changes = ?2)";
}

std::string SqlCipherSchema::readChanges() const {
    return "SELECT changes FROM records WHERE recno = ?1";
}

// For a key that leaves blanks out, a blank ?1 finds nothing, so blanks never count as duplicates.
std::string SqlCipherSchema::holdsKeyValue(std::size_t key) const {
    auto column = keyColumn(key);
    return "SELECT 1 FROM records" + indexedBy(key) + " WHERE " + entered(key) + column +
           " = ?1 AND recno <> ?2 LIMIT 1";
}

// Leaves the change counter alone, so a counter read before a rebuild still matches. The
// declaration needs at least one key, as SET cannot be empty.
std::string SqlCipherSchema::updateKeyValues() const {
    std::string sql = "UPDATE records SET ";
    int parameter = 1;
    for (std::size_t key = 0; key < declaration_.keys.size(); ++key) {
        sql += (key == 0 ? "" : ", ") + keyColumn(key) + " = ?" + std::to_string(parameter++);
    }
    return sql + " WHERE recno = ?" + std::to_string(parameter);
}

std::string SqlCipherSchema::readFieldsInNumberOrder() const {
    return "SELECT recno" + fieldColumns() + " FROM records WHERE recno > ?1 ORDER BY recno LIMIT ?2";
}

std::string SqlCipherSchema::readEveryRecord() const {
    return "SELECT " + recordColumns() + " FROM records ORDER BY recno";
}

// Without the changes column the fields start at column 1, not 2, and the key values follow them
// directly.
std::string SqlCipherSchema::readStoredKeys() const {
    std::string sql = "SELECT recno" + fieldColumns();
    for (std::size_t key = 0; key < declaration_.keys.size(); ++key) {
        sql += ", " + keyColumn(key);
    }
    return sql + ", length(memo) FROM records ORDER BY recno";
}

std::string SqlCipherSchema::firstDuplicate(std::size_t key) const {
    auto column = keyColumn(key);
    // If records 2, 5, 9 hold A and 3, 4 hold B, the subquery gives A/2 and B/3, the join keeps 5,
    // 9 and 4, and the result is 4. The literal 1 completes the AND from entered(), or stands
    // alone as a true condition. No index is named, since a unique one cannot be created while
    // duplicates exist.
    return "SELECT min(r.recno) FROM records r JOIN (SELECT " + column + " AS value, min(recno) AS first" +
           " FROM records WHERE " + entered(key) + "1 GROUP BY " + column + " HAVING count(*) > 1) d" + " ON r." +
           column + " = d.value AND r.recno > d.first";
}

void SqlCipherSchema::assembleFields(const StatementUse& use, int first, std::string& fields) const {
    fields.assign(declaration_.recordSize(), ' ');
    std::size_t offset = 0;
    for (std::size_t i = 0; i < declaration_.fields.size(); ++i) {
        auto width = declaration_.fields[i].width;
        auto bytes = use.blob(first + int(i)).substr(0, width);
        fields.replace(offset, bytes.size(), bytes);
        // Advances by the declared width, not the stored length, so a short column does not shift
        // later fields: widths 4 and 3 with AB and XYZW give AB, two blanks, XYZ.
        offset += width;
    }
}

void SqlCipherSchema::decodeRecord(const StatementUse& use, bool withKey, StoredRecord& record) const {
    record.number = use.integer(0);
    record.changes = use.integer(1);
    assembleFields(use, 2, record.fields);
    record.memo.assign(use.blob(memoColumn()));
    // Only key reads select this extra column; pass withKey as false for the reads by record
    // number.
    if (withKey) {
        record.keyValue.assign(use.blob(memoColumn() + 1));
    }
}

} // namespace kelvo::files::detail
