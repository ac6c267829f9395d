// The query plans of the driver's reads: every keyset read seeks through its key's index, also when the
// statistics show a long run of equal values, and none sorts in a temporary tree.
#include "TestRegister.h"

#include "SqlCipherOpen.h"
#include "SqlCipherSchema.h"

namespace kelvo::files::testing {
namespace {

// Returns the plan as text, one step to a line. The statement is explained and not run, so its
// parameters can stay unbound. If it does not prepare, the handle stays null and the plan is
// empty.
std::string queryPlan(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &statement, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    std::string plan;
    while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
        // Column 3 of EXPLAIN QUERY PLAN holds the readable description of a step.
        plan += reinterpret_cast<const char*>(sqlite3_column_text(statement, 3));
        plan += "\n";
    }
    sqlite3_finalize(statement);
    return plan;
}

TEST_F(RegisterTest, KeysetReadsSeekThroughTheKeyIndex) {
    // A long run of one name, with statistics that tell the planner so.
    LOGOUTfiles(2, *file_);
    for (int i = 0; i < 3000; ++i) {
        // Every tenth record gets a code, "0" to "299", and the other 2,700 have none. The unique
        // code key accepts repeated blanks, so each add still succeeds.
        add(i % 10 == 0 ? std::to_string(i / 10) : "", "Same Name");
    }
    // Ends the transaction, so that the second connection can see the records and write the
    // statistics.
    COMMIT();
    detail::DatabaseHandle db;
    ASSERT_TRUE(detail::openKeyed(declaration_.path, false, false, db).ok());
    ASSERT_TRUE(detail::execute(db.get(), "ANALYZE").ok());

    detail::SqlCipherSchema schema(declaration_);
    for (std::size_t key : {std::size_t(ByCode), std::size_t(ByName)}) {
        auto column = "k_" + declaration_.keys[key].name;
        auto index = "USING INDEX " + schema.indexName(key);
        auto forward = queryPlan(db.get(), schema.readForward(key));
        // A forward read has two parts: the rest of the run with the same key value, by record
        // number, then the greater values. Each must be a seek of its own, or a read deep inside
        // the run would walk all of it.
        EXPECT_NE(forward.find(index + " (" + column + "=? AND rowid>?)"), std::string::npos) << forward;
        EXPECT_NE(forward.find(index + " (" + column + ">?)"), std::string::npos) << forward;
        auto backward = queryPlan(db.get(), schema.readBackward(key));
        EXPECT_NE(backward.find(index + " (" + column + "=? AND rowid<?)"), std::string::npos) << backward;
        EXPECT_NE(backward.find(index + " (" + column + "<?)"), std::string::npos) << backward;
        auto fromEnd = queryPlan(db.get(), schema.readFromEnd(key));
        EXPECT_NE(fromEnd.find(index), std::string::npos) << fromEnd;
        auto holds = queryPlan(db.get(), schema.holdsKeyValue(key));
        // Searches for "INDEX" without "USING", since SQLite says "USING COVERING INDEX" when the
        // index alone answers the query.
        EXPECT_NE(holds.find("INDEX " + schema.indexName(key) + " (" + column + "=?)"), std::string::npos) << holds;
        for (const auto& plan : {forward, backward, fromEnd, holds}) {
            EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
            // The line break makes this match a bare table scan. A walk along an index has "USING
            // INDEX" after the table's name.
            EXPECT_EQ(plan.find("SCAN TABLE records\n"), std::string::npos) << plan;
        }
    }
    auto byNumber = queryPlan(db.get(), schema.readByNumber());
    EXPECT_NE(byNumber.find("SEARCH TABLE records USING INTEGER PRIMARY KEY (rowid=?)"), std::string::npos) << byNumber;
}

} // namespace
} // namespace kelvo::files::testing
