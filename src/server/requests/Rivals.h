#pragma once

class Database;

// Puts the computer rivals into a new database; does nothing once they are there. Areas that extend the rivals run it
// first in their own seed step, whatever the order of the areas.
void SeedRivals(Database& database);
