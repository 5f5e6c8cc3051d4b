! The same work as f77_unformatted.c under the GNU Fortran run time.
program f77_unformatted
  implicit none
  character(len=16) :: part
  part = ''
  if (command_argument_count() > 0) call get_command_argument(1, part)
  if (part == '' .or. part == 'small') call sequential(1000000, 2)
  if (part == '' .or. part == 'large') call sequential(10, 4 * 1024 * 1024)
  if (part == '' .or. part == 'direct') call direct()
contains
  subroutine sequential(records, elements)
    integer, intent(in) :: records, elements
    double precision, allocatable :: v(:)
    double precision :: total
    integer :: i
    allocate(v(elements))
    v = 0
    open(10, file='gf_unformatted.dat', form='unformatted', status='replace')
    do i = 0, records - 1
      v(1) = i
      v(elements) = i * 0.5d0
      write(10) v
    end do
    close(10)
    total = 0
    open(10, file='gf_unformatted.dat', form='unformatted', status='old')
    do i = 0, records - 1
      read(10) v
      total = total + v(1) + v(elements)
    end do
    close(10)
    print '(ES14.6)', total
  end subroutine
  subroutine direct()
    double precision :: v(8), total
    integer :: i, rec
    integer(8) :: seed
    v = 0
    total = 0
    seed = 12345
    open(10, file='gf_direct.dat', form='unformatted', access='direct', recl=64, status='replace')
    do i = 1, 1000000
      seed = iand(seed * 1103515245_8 + 12345_8, 4294967295_8)
      rec = int(mod(ishft(seed, -8), 100000_8)) + 1
      v(1) = rec
      write(10, rec=rec) v
    end do
    do i = 1, 1000000
      seed = iand(seed * 1103515245_8 + 12345_8, 4294967295_8)
      rec = int(mod(ishft(seed, -8), 100000_8)) + 1
      read(10, rec=rec) v
      total = total + v(1)
    end do
    close(10)
    print '(ES14.6)', total
  end subroutine
end program
