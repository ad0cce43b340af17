#pragma once
// Before an update by key: the row may have been deleted meanwhile (in
// another window), and an update that changes no row must not look like a
// success.

#include "db/query.h"

#include <cstdint>
#include <string>

class QWidget;

// True when `table` still has the row whose `keyField` is `code`; otherwise
// an error box owned by `owner` says that nothing was saved. Runs on `scratch`.
bool rowStillThere(db::Query& scratch, QWidget* owner, const std::string& table, const std::string& keyField,
                   int32_t code);

// The error box that says the record was deleted meanwhile and nothing was
// saved (for an update that touched no row).
void reportRowGone(QWidget* owner);

// Its text (CP1251), for commands that end with an exception instead.
std::string rowGoneText();

// After an update by key: throws std::runtime_error with that text when the
// last exec() of `q` touched no row.
void requireRowUpdated(const db::Query& q);
