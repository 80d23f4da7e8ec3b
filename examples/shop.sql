-- A small shop database that matches the shipped fact file sample/varnek.dba.
-- Load it into an empty PostgreSQL database:
--
--     createdb shop
--     psql -d shop -v ON_ERROR_STOP=1 -f examples/shop.sql
--
-- Then run any statement that varnek prints against it with psql.
--
-- Names: varnek writes a plain table or column name (ASCII letters, digits
-- and _, not starting with a digit) exactly as the fact file spells it, and
-- puts any other name in double quotes. PostgreSQL folds unquoted names to
-- lower case, so the shops column that the fact file calls INN, printed as
-- shops.INN, is looked up as shops.inn. The column is therefore created as
-- inn; a column created as "INN" (quoted, upper case) would not be found.
--
-- Types: varnek puts every compared value between single quotes, numbers too
-- (goods.price = '300'). The columns it compares (name, vendor, volume, price,
-- inn) are text, so any value a question names gives rows or no rows, never a
-- type error, and '1.5' matches exactly the text 1.5. The key columns, which
-- varnek only joins on, are integers.
--
-- The rows are chosen so that each sample question has a non-empty answer and
-- a lost condition or a wrong join shows in the rows:
--   * two shops are called zorka (different INN), and only the first one has
--     beer, tuborg of volume 1.5 and tuborg for 300;
--   * MosMart also sells beer of vendor tuborg, Lenta only beer of vendor
--     baltica, and the pet shop Zoomir sells no beer at all;
--   * zorka (INN 1234567890) holds two beers, so a count over the joined rows
--     would differ from the number of shops (varnek counts each shop once);
--   * each factory supplies a different set of shops, and Baltika supplies
--     the first zorka twice, so joined rows repeat a factory too.
-- The good called ' (a lone apostrophe) is the value a question can carry
-- with a quote in it: the question reader splits words at an apostrophe, so
-- "o'neil" never reaches the SQL as one value, but "good '" does.

BEGIN;

CREATE TABLE shops (
  id   integer PRIMARY KEY,
  name text NOT NULL,
  inn  text NOT NULL
);

CREATE TABLE peoples (
  id   integer PRIMARY KEY,
  name text NOT NULL
);

CREATE TABLE goods (
  id        integer PRIMARY KEY,
  name      text NOT NULL,
  vendor    text NOT NULL,
  volume    text NOT NULL,
  price     text NOT NULL,
  shop_id   integer NOT NULL REFERENCES shops (id),
  seller_id integer NOT NULL REFERENCES peoples (id)
);

CREATE TABLE factorys (
  id   integer PRIMARY KEY,
  name text NOT NULL
);

CREATE TABLE supplies (
  id         integer PRIMARY KEY,
  factory_id integer NOT NULL REFERENCES factorys (id),
  shop_id    integer NOT NULL REFERENCES shops (id)
);

INSERT INTO shops (id, name, inn) VALUES
  (1, 'zorka',   '1234567890'),
  (2, 'MosMart', '7701234567'),
  (3, 'Lenta',   '7802345678'),
  (4, 'Zoomir',  '7703456789'),
  (5, 'zorka',   '5012345678');

INSERT INTO peoples (id, name) VALUES
  (1, 'Ivan'),
  (2, 'Olga'),
  (3, 'Petr'),
  (4, 'Anna');

INSERT INTO goods (id, name, vendor, volume, price, shop_id, seller_id) VALUES
  ( 1, 'beer',    'tuborg',  '0.5', '120', 1, 2),
  ( 2, 'beer',    'baltica', '0.5', '90',  1, 2),
  ( 3, 'beer',    'tuborg',  '0.5', '125', 2, 2),
  ( 4, 'beer',    'baltica', '0.5', '95',  3, 4),
  ( 5, 'tuborg',  'tuborg',  '1.5', '300', 1, 3),
  ( 6, 'tuborg',  'tuborg',  '0.5', '280', 5, 1),
  ( 7, 'baltica', 'baltica', '1.5', '500', 2, 2),
  ( 8, 'baltica', 'baltica', '0.5', '250', 3, 4),
  ( 9, 'cat',     'whiskas', '0.1', '40',  4, 4),
  (10, '''',      'o''neil', '1',   '10',  3, 4);

INSERT INTO factorys (id, name) VALUES
  (1, 'Baltika'),
  (2, 'Heineken'),
  (3, 'Purina'),
  (4, 'Carlsberg');

INSERT INTO supplies (id, factory_id, shop_id) VALUES
  (1, 1, 1),
  (2, 4, 1),
  (3, 1, 2),
  (4, 2, 2),
  (5, 2, 3),
  (6, 3, 4),
  (7, 2, 5),
  (8, 1, 1);

COMMIT;
