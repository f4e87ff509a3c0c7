// Chained string hash table mapping names (of rows, columns, cones, tokens)
// to int values. The table allocates and grows the name array and the name
// pool it fills; the caller keeps both as the names themselves (name i is the
// name inserted i-th) and frees them. The table owns its buckets and nodes.
#pragma once

// One chain node.
struct HashNode {
  int name_index;  // index of the name in the name array
  int value;
  int next;  // next node of the chain, -1 at the end
};

struct HashTable {
  int probe_count;  // chain steps past non-matching nodes (a statistic)
  int name_count;   // names stored
  unsigned int bucket_count;
  unsigned int last_bucket;  // bucket of the name hashed last
  char **names;              // name i's text, pointing into pool (caller's array)
  char *pool;                // the name texts back to back (caller's pool)
  int names_capacity;
  int pool_capacity;
  int pool_used;
  int *heads;     // per bucket, the first node, -1 when empty
  int last_node;  // last node visited by the latest failed lookup, -1 for an empty bucket
  HashNode *nodes;
  int nodes_capacity;
  int node_count;
};

// Bucket count chosen for about count names: the first of the 41 fixed sizes
// (29 .. 9999991) that is not below count, 9999991 above them all.
unsigned HashTable_BucketCount(unsigned count);

// Prepares an empty table for about count names. *names and *pool must be
// NULL and receive the new name array and pool. Returns 0, 2001, 2010 (a NULL
// argument) or 2015 (a caller variable was not NULL).
int HashTable_Initialize(HashTable *t, char ***names, char **pool, unsigned count);
// Computes the bucket of name into last_bucket.
void HashTable_Hash(HashTable *t, const char *name);
// Index of name (exact, case-sensitive) with its value in *value (when not
// NULL), or -1 when name is NULL or absent.
int HashTable_Lookup(HashTable *t, const char *name, int *value);
// Adds name with value. Returns the new name's index (>= 0), -1 when the
// name is already present (nothing changes), or a negated error code
// (-2001 out of memory, -2010 a NULL argument); the table then holds what it
// held before. *names and *pool receive the new addresses whenever the name
// array or the pool moves.
int HashTable_Insert(HashTable *t, const char *name, int value, char ***names, char **pool);
// Frees the nodes and buckets. 0, or 2015 for a NULL table.
int HashTable_Delete(HashTable *t);
// Sets the record to the empty state without freeing anything; a cleared
// table is initialised again before use.
void VXclearHashTable(HashTable *t);
