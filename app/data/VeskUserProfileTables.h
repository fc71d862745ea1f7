#pragma once
// The reset of the stored profile that a new questionnaire gender starts with: the data manager's store drops
// the tables of the user row, of its value objects and of the recent exercises (fifteen, in a fixed order) in
// one transaction, so a kill cannot leave half a profile; the row then reads as the packaged empty profile
// until it is saved again. Plans, records and every other table stay. False (logged, nothing dropped) when
// the transaction fails.
bool dropUserProfileTables();
